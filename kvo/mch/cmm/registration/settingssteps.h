// kvo/mch/cmm/registration/settingssteps.h
#pragma once

namespace kvo::base {
class TransitionData;
}

// The upgrade steps of the touch settings element, the focus move settings element, the lens and
// probe data and the pattern of point distributions.
namespace kvo::mch::cmm {

// Touch settings element (0x80009).
void v0_82_0_1_1_TouchSettingsElement(base::TransitionData& data);
void v1_0_0_17_1_TouchSettingsElement(base::TransitionData& data);

// Focus move settings element (0x80007).
void v1_4_0_163_1_FocusMoveSettings(base::TransitionData& data);

// Lens data (0x8001C) and probe data (0x80023).
void v0_82_0_3_CollectionPrefix(base::TransitionData& data);
void v0_82_0_7_DefaultElement(base::TransitionData& data);
void v0_82_0_8_1_ProbeData(base::TransitionData& data);
void v0_84_0_4_1_LensData(base::TransitionData& data);

// Pattern of distributions (0x80025).
void v1_0_0_1_1_PatternOfDistribution(base::TransitionData& data);
void v1_1_0_3_1_PatternOfDistribution(base::TransitionData& data);
void v1_2_0_1_1_PatternOfDistribution(base::TransitionData& data);
void v1_4_0_67_7_PatternOfDistribution(base::TransitionData& data);

} // namespace kvo::mch::cmm
