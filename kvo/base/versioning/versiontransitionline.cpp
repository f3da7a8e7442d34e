/*
 * Gathers the transition records that share a VRM and checks that together they form a valid
 * limited conversion line. Records arrive one at a time through add, which also picks the base,
 * and the line keeps only pointers to them, so the records must outlive it. Nothing is rejected on
 * arrival; checkIntegrity judges the complete line. isRelimitationOf then compares two lines by
 * base class, age and written classes, using collectWrittenUids for the last of these.
 */
#include "kvo/base/versioning/versiontransitionline.h"

#include "kvo/base/messages.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/exception.h"

#include <algorithm>

namespace kvo::base {

namespace {

bool isBaseKind(int kind)
{
    return kind == VersionTransition::Limited || kind == VersionTransition::Relimited
        || kind == VersionTransition::LimitedRef;
}

} // namespace

VersionTransitionLine::~VersionTransitionLine() = default;

void VersionTransitionLine::add(const VersionTransition* record)
{
    // The latest base record wins. An earlier one stays a plain member, and checkIntegrity then
    // rejects the line because a base kind is not allowed among the other members.
    if (isBaseKind(record->getKind()))
        m_base = record;
    m_members.push_back(record);
}

VersionNumber VersionTransitionLine::getVrm() const
{
    return m_base != nullptr ? m_base->getVrm() : VersionNumber();
}

bool VersionTransitionLine::isRelimited() const
{
    return m_base != nullptr && m_base->getKind() == VersionTransition::Relimited;
}

void VersionTransitionLine::collectWrittenUids(bool includeBase, std::set<int>& uids) const
{
    // The set is added to and not cleared first, so the caller passes an empty one unless it wants
    // a union.
    if (includeBase && m_base != nullptr)
        uids.insert(m_base->getClassUid());
    for (const VersionTransition* member : m_members)
        if (member->getKind() == VersionTransition::Write)
            uids.insert(member->getClassUid());
}

bool VersionTransitionLine::isRelimitationOf(const VersionTransitionLine& other) const
{
    if (!isRelimited() || other.m_base == nullptr)
        return false;
    if (m_base->getClassUid() != other.m_base->getClassUid())
        return false;
    // Strictly older: two lines with the same VRM do not replace each other.
    if (!(other.getVrm() < getVrm()))
        return false;
    std::set<int> own;
    std::set<int> others;
    // The bases are left out here because their classes were already found equal above.
    collectWrittenUids(false, own);
    other.collectWrittenUids(false, others);
    return own == others;
}

void VersionTransitionLine::checkIntegrity() const
{
    // The author of a table sees the whole line in the exception.
    const auto fail = [this](const LogMessage& message, int line) {
        // Builds the exception but leaves throwing to the caller, which passes its own __LINE__ so
        // that the location names the broken rule.
        WStringWriter writer;
        dump(writer);
        return makeException(message, LogLocation(&FNC_checkIntegrity, &CLS_VersionTransitionLine,
                                                   KVO_SOURCE_FILE, line),
                             LogType::Error, LogImportance::Normal, writer.getString());
    };

    // Without a base, only a line made up of Read and ReadRef members with one common VRM passes.
    if (m_base == nullptr) {
        for (const VersionTransition* member : m_members) {
            if (member->getKind() != VersionTransition::Read && member->getKind() != VersionTransition::ReadRef)
                throw fail(msg::BaseTransitionOfLimitedLineNotSpecified, __LINE__);
            if (member->getVrm() != m_members.front()->getVrm())
                throw fail(msg::TheVrmsOfAllLineMembersMustBeEqual, __LINE__);
        }
        return;
    }
    if (!isBaseKind(m_base->getKind()))
        throw fail(msg::BaseTransitionIsNotLimited, __LINE__);

    // The base is a member too, so its class, VRM and sub number go through the three checks at
    // the end of this loop like the others.
    std::set<int> uids;
    std::set<int> subs;
    for (const VersionTransition* member : m_members) {
        if (member != m_base) {
            if (m_base->isReference()) {
                if (member->getKind() != VersionTransition::ReadRef && member->getKind() != VersionTransition::WriteRef)
                    throw fail(msg::OnlyReadRefAndWriteRefAreValidReferenceLineMembers, __LINE__);
                if (member->getOriginalVrm() != m_base->getOriginalVrm())
                    throw fail(msg::AllReferenceLineMembersMustReferToTheSameLine, __LINE__);
            } else if (member->getKind() != VersionTransition::Read && member->getKind() != VersionTransition::Write) {
                throw fail(msg::OnlyReadAndWriteAreValidLineMembers, __LINE__);
            }
        }
        if (!uids.insert(member->getClassUid()).second)
            throw fail(msg::TheUidsOfAllLineMembersMustBeUnique, __LINE__);
        if (member->getVrm() != m_base->getVrm())
            throw fail(msg::TheVrmsOfAllLineMembersMustBeEqual, __LINE__);
        if (!subs.insert(member->getSub()).second)
            throw fail(msg::DuplicateSubNumbersSpecified, __LINE__);
    }
    if (uids.size() < 2)
        throw fail(msg::ThisIsNotALine, __LINE__);
    // The set is sorted, so the numbers must run 1, 2, 3 and so on. With subs 1, 2 and 4 the third
    // step expects 3, finds 4 and throws.
    int expected = 1;
    for (int sub : subs) {
        if (sub != expected)
            throw fail(msg::TheOrderOfTheSubNumbersIsDiscontinuous, __LINE__);
        ++expected;
    }
    // With no gaps the count equals the highest sub number, so in a line of three the base must
    // have sub 3.
    const int count = static_cast<int>(subs.size());
    if (m_base->getSub() != count)
        throw fail(msg::TheBaseTransitionMustHaveTheMaximumSubNumber, __LINE__);
    if (m_base->getSub() != static_cast<int>(m_members.size()))
        throw fail(msg::TheNumberOfLimitedLineMembersDoesNotMatch, __LINE__);
    // A reference line repeats the line of the branch just before it among the branches with records.
    if (m_base->isReference()
        && VersionTransitionRegistry::countRegisteredBranchesBetween(m_base->getOriginalVrm().getBranchKey(),
                                                                     m_base->getVrm().getBranchKey())
               != 2)
        throw fail(msg::TheReferenceLineDoesNotReferToThePreviousDataBranch, __LINE__);
}

void VersionTransitionLine::dump(TextWriter& writer) const
{
    for (const VersionTransition* member : m_members) {
        member->dump(writer);
        writer << L"\r\n";
    }
}

} // namespace kvo::base
