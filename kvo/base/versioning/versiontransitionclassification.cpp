#include "kvo/base/versioning/versiontransitionclassification.h"

#include "kvo/base/messages.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/exception.h"
#include "kvo/versionlines.h"

namespace kvo::base {

namespace {

constexpr int kindCount = 13;
// The last column stands for a record in a later GTL segment than the previous one.
constexpr int globalColumn = 13;
constexpr int columnCount = 14;

// Column of each kind, by kind value.
constexpr int columnOfKind[kindCount] = {
    0,  // Birth
    1,  // Rebirth
    3,  // Transition
    4,  // Retransition
    6,  // Limited
    7,  // Relimited
    9,  // Read
    11, // Write
    2,  // BirthRef
    5,  // TransitionRef
    8,  // LimitedRef
    10, // ReadRef
    12, // WriteRef
};

// Columns: Birth, Rebirth, BirthRef | Transition, Retransition, TransitionRef | Limited, Relimited,
// LimitedRef, Read, ReadRef, Write, WriteRef | later GTL segment. Any character but "." allows.
const char* const rowTexts[kindCount] = {
    "| . : . : . : . : . : . | . : . : . : . : . : . : . | V |",         // Birth
    "| * : * : . : * : * : . | . : . : . : . : . : . : . | . |",         // Rebirth
    "| V : V : V : V : V : V | V : V : V : V : V : V : V | V |",         // Transition
    "| . : . : . : V : V : . | . : . : . : . : . : . : . | . |",         // Retransition
    "| V : V : V : V : V : V | V : V : V : V : V : V : V | V |",         // Limited
    "| . : . : . : . : . : . | V : V : . : . : . : . : . | . |",         // Relimited
    "| V : V : V : V : V : V | V : V : V : V : V : V : V | V |",         // Read
    "| V : V : V : V : V : V | V : V : V : V : V : V : V | V |",         // Write
    "| . : . : . : . : . : . | . : . : . : . : . : . : . |{V}|",         // BirthRef
    "| . : . :{V}: . : . :{V}| . : . :{V}: . :{V}: . :{V}|{V}|",         // TransitionRef
    "| . : . :{V}: . : . :{V}| . : . :{V}: . :{V}: . :{V}|{V}|",         // LimitedRef
    "| . : . :{V}: . : . :{V}| . : . :{V}:{V}:{V}: . :{V}|{V}|",         // ReadRef
    "| . : . :{V}: . : . :{V}| . : . :{V}: . :{V}: . :{V}|{V}|",         // WriteRef
};

bool g_built = false;
bool g_matrix[kindCount][columnCount];

// Built on first use; registration runs on one thread.
void buildMatrix()
{
    if (g_built)
        return;
    for (int row = 0; row < kindCount; ++row)
        for (int column = 0; column < columnCount; ++column)
            g_matrix[row][column] = rowTexts[row][4 * column + 2] != '.';
    g_built = true;
}

bool isKnownKind(int kind)
{
    return kind >= 0 && kind < kindCount;
}

} // namespace

void VersionTransitionClassification::classify(const VersionTransition& record, const VersionTransition* previous)
{
    buildMatrix();
    if (previous == nullptr) {
        checkBirth(record);
        return;
    }
    const int row = record.getKind();
    if (!isKnownKind(row) || !isKnownKind(previous->getKind())
        || !g_matrix[row][columnOfKind[previous->getKind()]])
        throw makeException(msg::InvalidTransitionOrder, KVO_HERE(FNC_classify, CLS_VersionTransitionClassification));
    checkGlobal(row, record, previous->getVrm());
}

void VersionTransitionClassification::checkBirth(const VersionTransition& record)
{
    if (record.getKind() != VersionTransition::Birth)
        throw makeException(msg::TransitionWithoutBirth, KVO_HERE(FNC_checkBirth, CLS_VersionTransitionClassification));
}

void VersionTransitionClassification::checkGlobal(int row, const VersionTransition& record,
                                                  const VersionNumber& previousVrm)
{
    buildMatrix();
    if (isKnownKind(row) && g_matrix[row][globalColumn])
        return;
    if (getGlobalTransitionLineSegment(previousVrm) != getGlobalTransitionLineSegment(record.getVrm()))
        throw makeException(msg::TransitionNotAllowedAfterGlobalTransitionLine,
                            KVO_HERE(FNC_checkGlobal, CLS_VersionTransitionClassification));
}

} // namespace kvo::base
