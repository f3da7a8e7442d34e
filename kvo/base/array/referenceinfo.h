// kvo/base/array/referenceinfo.h
#pragma once

// A reference as a reader found it: kvo::base::ReferenceInfo lives with the reference retrievers.
#include "kvo/base/array/referenceretriever.h"
