// The layouts' meta-objects live in this file's moc output.
#include "kvo/ui/qt/widgets/layouts.h"
