// kvo/base/versioning/basetransitions.h
#pragma once

namespace kvo::base {

class Array;
class TransitionData;

// The conversion steps of the base library's own stored classes, as its transition table
// names them.
class BaseTransitions
{
public:
    BaseTransitions() = delete;

    // Does nothing; the record still counts as a conversion step.
    static void emptyStep(TransitionData& data);
    // Data older than this record cannot be converted.
    static void impossibleStep(TransitionData& data);
    // Licence agreement: the old "module" (id and "vrm") becomes product id, version and phase.
    static void splitLicenseModule(TransitionData& data);
    // File parameter: adds "emptyAllowed" false.
    static void addEmptyAllowed(TransitionData& data);
    // Licence agreement: phase and release-candidate number become a release state.
    static void setLicenseReleaseState(TransitionData& data);
    // Log histories: the keys of every stored log item and of its chain of causes.
    static void renameLogItemKeys(TransitionData& data);

    // One stored log item and, down the "previous" chain, its causes.
    static void renameLogItemKeys(Array& item);
};

} // namespace kvo::base
