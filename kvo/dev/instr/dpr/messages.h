// kvo/dev/instr/dpr/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::dev::instr::dpr {

// The catalogue of the digital-probe modules. Its messages belong to the probe-network driver;
// they are kept so that logged items of that driver can be read and shown.
inline constexpr LogNamespace NS_kvo_dev_instr_dpr{88, "NS_kvo_dev_instr_dpr"};

namespace msg {

// Defines the messages and the function and class names that log items of the probe-network driver
// refer to. Each entry points to the one log namespace above, which ties its number or name to
// this catalogue. The entries are inline constants, so a message has the same address in every
// source file that includes the header, and byNumber can hand out pointers to these very objects.
inline constexpr LogMessage IdentifiedModules{
    1, L"Identified [%1|number of modules] Solartron module(s).", &NS_kvo_dev_instr_dpr};
// A bracket holds the argument's number and, after the bar, a note on what it carries. Arguments
// must be supplied in this order: type, description, module number.
inline constexpr LogMessage ModuleAccessError{
    2,
    L"[%1|type of error] error ([%2|error-description]) occurred while accessing Solartron module "
    L"[%3|module number].",
    &NS_kvo_dev_instr_dpr};
// Here the module number is argument 1 and the error description argument 2, unlike in
// ModuleAccessError, where the module number comes third.
inline constexpr LogMessage ModuleLost{
    3,
    L"Orbit module [%1|module number] is not found anymore ([%2|error-description]) and will not be available "
    L"until Orbit network is reinitialized.",
    &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage NetworkDllVersion{4, L"Orbit Network DLL - Version [%1|DLL version].",
                                              &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage InitializedNetworks{
    5, L"Initialized [%1|number of networks] Solartron network(s).", &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage SetHighResolution{
    6, L"Set [%1|number of modules] Solartron module(s) to high resolution.", &NS_kvo_dev_instr_dpr};
// This text and the ones after it have no brackets, so they take no arguments.
inline constexpr LogMessage ImperialUnitDetected{7, L"Imperial unit of measure detected.", &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage NetworkDriverNotFound{8, L"Orbit network driver not found.", &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage ModuleNotFound{9, L"Module not found.", &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage NotAnIoModule{10, L"Module is not an I/O module.", &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage PortDoesNotExist{11, L"Port does not exist.", &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage DirectionNotSet{12, L"Direction not set.", &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage DirectionNotSetAsInput{13, L"Direction not set as input.", &NS_kvo_dev_instr_dpr};
inline constexpr LogMessage DirectionNotSetAsOutput{14, L"Direction not set as output.", &NS_kvo_dev_instr_dpr};
// The numbers run from 1 to 15 without a gap. The next message would take 16 and also needs an
// entry in the list inside byNumber.
inline constexpr LogMessage InvalidState{15, L"Invalid state detected.", &NS_kvo_dev_instr_dpr};

// The message of the catalogue with that number, or null.
const LogMessage* byNumber(int number);

} // namespace msg

// The text repeats the identifier but is a separate string, so renaming the constant does not
// change the name it carries.
inline constexpr LogName FNC_checkState{"FNC_checkState", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_createPortId{"FNC_createPortId", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_getDigitalIOModule{"FNC_getDigitalIOModule", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_getPortDirection{"FNC_getPortDirection", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_getInputValue{"FNC_getInputValue", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_initNetworks{"FNC_initNetworks", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_measure{"FNC_measure", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_prepare{"FNC_prepare", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_setOutputValue{"FNC_setOutputValue", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_setProbeSpecificParameters{"FNC_setProbeSpecificParameters", &NS_kvo_dev_instr_dpr};
inline constexpr LogName FNC_testModule{"FNC_testModule", &NS_kvo_dev_instr_dpr};

// Class names are built like the function names; the CLS_ and FNC_ prefixes keep the two groups
// apart.
inline constexpr LogName CLS_DigitalIOModuleManager{"CLS_DigitalIOModuleManager", &NS_kvo_dev_instr_dpr};
inline constexpr LogName CLS_OrbitModule{"CLS_OrbitModule", &NS_kvo_dev_instr_dpr};
inline constexpr LogName CLS_Solartron{"CLS_Solartron", &NS_kvo_dev_instr_dpr};

} // namespace kvo::dev::instr::dpr
