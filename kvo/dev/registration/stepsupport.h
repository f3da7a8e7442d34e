// kvo/dev/registration/stepsupport.h
#pragma once

#include "kvo/base/smartitem.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace kvo::base {
class Array;
class WStringPath;
} // namespace kvo::base

// What the upgrade steps of the device and CMM libraries share. Read trees are converted before
// anyone listens to them, so every change here is made quietly.
namespace kvo::dev::steps {

// Unit and quantity ids of the lengths the steps write.
constexpr short Millimetre = 13;
constexpr short Micrometre = 14;
constexpr short Length = 1;
constexpr short PositiveLength = 8;

// A path of identifiers taken as they are: an identifier may hold the separator.
base::WStringPath pathOf(std::initializer_list<std::wstring> identifiers);

// The identifier of the element, or its "[n]" form when it has none.
std::wstring pathComponentOf(base::Array& array, unsigned index);

// A new record of the class, not in the tree yet.
base::SmartItem<base::Array> newRecord(uint32_t classUid);

// Appends a Double given in the unit; it is stored in the default unit of the quantity.
void addDoubleIn(base::Array& array, const std::wstring& identifier, double value, short unitId, short quantityId,
                 unsigned char precision = 255);
// Appends a positive length given in millimetres.
void addMillimetres(base::Array& array, const std::wstring& identifier, double value);
// Appends a Double already in the default unit of the quantity.
void addDoubleOf(base::Array& array, const std::wstring& identifier, double value, short quantityId);
// Replaces a Double and keeps the element's quantity.
void setDoubleKeepingQuantity(base::Array& array, const std::wstring& identifier, double value);

void renameElement(base::Array& array, const std::wstring& identifier, const std::wstring& newIdentifier);
void removeElement(base::Array& array, const std::wstring& identifier);

} // namespace kvo::dev::steps
