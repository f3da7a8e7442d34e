// kvo/mch/cmm/registration/qualifiersteps.h
#pragma once

namespace kvo::base {
class TransitionData;
}

// The upgrade steps of the qualification sphere and the position-offset qualifier. The product
// texts come from the qualifier product catalogue.
namespace kvo::mch::cmm {

// Qualification sphere (0x80054).
void v1_3_6_17_1_PositionOffsetQualificationSphere(base::TransitionData& data);

// Position-offset qualifier (0x80051).
void v1_6_2_39_1_PositionOffsetQualifier(base::TransitionData& data);
// The product and mounting codes become their texts.
void v1_6_2_65_1_PositionOffsetQualifier(base::TransitionData& data);
void v1_6_2_73_1_PositionOffsetQualifier(base::TransitionData& data);
void v1_6_2_81_1_PositionOffsetQualifier(base::TransitionData& data);
void v1_6_2_83_1_PositionOffsetQualifier(base::TransitionData& data);
// Corrects the pair texts that earlier versions wrote with a wrong first article number.
void v1_6_2_231_1_PositionOffsetQualifier(base::TransitionData& data);

} // namespace kvo::mch::cmm
