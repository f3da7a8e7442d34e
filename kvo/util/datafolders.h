// kvo/util/datafolders.h
#pragma once

#include <cstdint>

#include "kvo/os/windowspath.h"

namespace kvo::util {

// The user's documents folder, where saved logs go by default.
kvo::os::WindowsPath getDocumentsFolder();

// The common data folder of a software module below the machine's common application-data
// folder: the product's display name for module 2, the company folder for every other module.
// Nothing is created.
kvo::os::WindowsPath getCommonDataDirectory(uint16_t moduleId);

} // namespace kvo::util
