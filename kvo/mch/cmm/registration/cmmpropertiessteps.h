// kvo/mch/cmm/registration/cmmpropertiessteps.h
#pragma once

#include <cstdint>
#include <string>

namespace kvo::base {
class TransitionData;
}

// The upgrade steps of the stored CMM properties (CmmPropertiesCtm). Until 1.7.1.7 the
// properties lie in the element "Data" of the root; every step before that one works there.
namespace kvo::mch::cmm {

void v1_0_0_7_1_CmmProperties(base::TransitionData& data);
void v1_2_0_11_6_CmmProperties(base::TransitionData& data);
void v1_2_0_17_1_CmmProperties(base::TransitionData& data);
void v1_3_0_135_1_CmmProperties(base::TransitionData& data);
void v1_3_2_13_1_CmmProperties(base::TransitionData& data);
// Keeps the last four characters of "SerialNumber" as "SerialNumberSuffix"; a shorter serial
// number is damaged data (message 172).
void v1_3_2_23_1_CmmProperties(base::TransitionData& data);
void v1_3_5_5_1_CmmProperties(base::TransitionData& data);
void v1_6_2_31_1_CmmProperties(base::TransitionData& data);
// The machine-type repair of old files; see repairedMachineType.
void v1_6_2_197_1_CmmProperties(base::TransitionData& data);
// Renumbering of the machine types.
void v1_6_2_199_1_CmmProperties(base::TransitionData& data);
// The renumbered machine type becomes its internal name.
void v1_6_2_203_1_CmmProperties(base::TransitionData& data);
void v1_6_2_219_1_CmmProperties(base::TransitionData& data);
void v1_6_2_223_1_CmmProperties(base::TransitionData& data);
// "Data" moves into the root; the capability and service Bools become the records
// "Capability" and "Service".
void v1_7_1_7_3_CmmProperties(base::TransitionData& data);

// The text the repair reads for a missing parked file name.
extern const wchar_t* const ParkedFileNameNotFound;

// What the repair makes of the old machine-type number e, from the serial-number suffix in
// upper case, the accuracy and the parked default file name. Gives e where nothing is to be
// written.
int32_t repairedMachineType(int32_t e, const std::wstring& suffix, double accuracy, const std::wstring& fileName);

} // namespace kvo::mch::cmm
