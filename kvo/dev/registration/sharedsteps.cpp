// kvo/dev/registration/sharedsteps.cpp
#include "kvo/dev/registration/sharedsteps.h"

#include "kvo/base/versioning/transitiondata.h"

namespace kvo::dev {

void markConversionImpossible(base::TransitionData& data)
{
    data.setConversionImpossible(true);
}

// The parameter is unnamed because nothing is read from it; the signature matches that of the
// other steps.
void emptyStep(base::TransitionData&)
{
}

} // namespace kvo::dev
