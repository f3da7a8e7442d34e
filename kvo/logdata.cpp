// kvo/logdata.cpp
#include "kvo/logdata.h"

#include "kvo/uid.h"

namespace kvo {

// Gives the log data classes their runtime identity: each isSubclassOf tests its own uid and then
// asks its base, so a LogDataWString also answers to LogDataBase, while createClone returns a heap
// copy made by the copy constructor.
uint32_t LogDataBase::getUid() const { return Uid::LogDataBase; }

bool LogDataBase::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogDataBase || Cloneable::isSubclassOf(uid);
}

std::wstring LogDataBase::getClassName() const { return L"LogDataBase"; }

uint32_t LogDataWString::getUid() const { return Uid::LogDataWString; }

bool LogDataWString::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogDataWString || LogDataBase::isSubclassOf(uid);
}

std::wstring LogDataWString::getClassName() const { return L"LogDataWString"; }

LogDataWString* LogDataWString::createClone() const { return new LogDataWString(*this); }

} // namespace kvo
