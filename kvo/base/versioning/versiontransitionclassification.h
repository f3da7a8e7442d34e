// kvo/base/versioning/versiontransitionclassification.h
#pragma once

namespace kvo {
class VersionNumber;
}

namespace kvo::base {

class VersionTransition;

// Which kinds of transition record may follow which within one class, and whether across a
// global transition line. Has no objects.
class VersionTransitionClassification
{
public:
    VersionTransitionClassification() = delete;

    // Throws when the record may not follow the previous record of its class (null: none).
    static void classify(const VersionTransition& record, const VersionTransition* previous);
    // Throws unless the record is a Birth.
    static void checkBirth(const VersionTransition& record);
    // Throws when the row refuses a record in a later GTL segment than the previous VRM.
    static void checkGlobal(int row, const VersionTransition& record, const VersionNumber& previousVrm);
};

} // namespace kvo::base
