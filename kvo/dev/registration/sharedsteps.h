// kvo/dev/registration/sharedsteps.h
#pragma once

namespace kvo::base {
class TransitionData;
}

namespace kvo::dev {

// Changes nothing and marks the data as not convertible: the reader refuses the object after
// the step. The CMM library ends its moved classes' old lines with it.
void markConversionImpossible(base::TransitionData& data);

// Changes nothing: a version at which a class needed no change of its stored tree.
void emptyStep(base::TransitionData& data);

} // namespace kvo::dev
