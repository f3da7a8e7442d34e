// kvo/base/uid.h
#pragma once

#include <cstdint>

namespace kvo::base {

// Class uids of the base library: library number 2 in the high 16 bits, class number below.
struct Uid
{
    // Splits as value >> 16 for the library and value & 0xFFFF for the class: 0x20001 gives
    // library 2, class 1, which is 131073 in decimal.
    static constexpr uint32_t Event = 0x20001;
    // The constants are grouped by subject, not sorted by number, so search the whole struct
    // before giving out a value; two constants with the same value still compile.
    static constexpr uint32_t ArrayChange = 0x2002B;
    static constexpr uint32_t Notification = 0x2002C;
    static constexpr uint32_t CompositeNotification = 0x20033;
    static constexpr uint32_t ChangeEvent = 0x20034;
    static constexpr uint32_t ModificationEvent = 0x2003E;
    static constexpr uint32_t CustomizableChange = 0x20041;
    static constexpr uint32_t ConversionEvent = 0x2004D;
    // The class numbers restart low here, at 0x12 after 0x4D, so the position in the list says
    // nothing about the number.
    static constexpr uint32_t StorableWindowsPath = 0x20012;
    static constexpr uint32_t Storable = 0x20013;
    static constexpr uint32_t LinkParentBase = 0x20014;
    static constexpr uint32_t ArrayElementNode = 0x20015;
    static constexpr uint32_t LinkParent = 0x20016;
    static constexpr uint32_t Array = 0x20018;
    static constexpr uint32_t LinkChildBase = 0x2001C;
    static constexpr uint32_t LinkChild = 0x2001D;
    // Belongs to the link group although its number, 0x5F, is far from LinkChild's 0x1D; a group
    // may hold scattered numbers.
    static constexpr uint32_t DynamicDependencyLinkChild = 0x2005F;
    static constexpr uint32_t PermissionSet = 0x20064;
    static constexpr uint32_t PermissionGroup = 0x20067;
    static constexpr uint32_t CompositePermissionSet = 0x20068;
    static constexpr uint32_t MutablePermissionSet = 0x20069;
    static constexpr uint32_t RootPermissionSet = 0x2006A;
    static constexpr uint32_t PermissionEvent = 0x20089;
    static constexpr uint32_t StorableLogData = 0x2005A;
    static constexpr uint32_t LogDataArray = 0x20053;
    // Reference and link numbers interleave: 0x1B is ReferenceBase, 0x1C and 0x1D are link
    // children, 0x1E is Reference. A range test on the number therefore cannot pick out one
    // family.
    static constexpr uint32_t ReferenceBase = 0x2001B;
    static constexpr uint32_t Reference = 0x2001E;
    static constexpr uint32_t StrictReference = 0x2001F;
    static constexpr uint32_t ArrayElementReference = 0x20020;
    static constexpr uint32_t Customizable = 0x2002F;
    static constexpr uint32_t Structured = 0x20035;
    static constexpr uint32_t TranslationTable = 0x20070;
    // No fixed distance leads from a reference class to its retriever: 0x4B - 0x1E is 0x2D, but
    // 0x4A - 0x20 is 0x2A. Name the constant instead of computing it.
    static constexpr uint32_t ReferenceRetriever = 0x2004B;
    static constexpr uint32_t ArrayElementReferenceRetriever = 0x2004A;
    // The five summary format classes run without a gap from 0x54 to 0x58, in the order listed.
    static constexpr uint32_t SummaryFormatArgument = 0x20054;
    static constexpr uint32_t SummaryFormatListSeparator = 0x20055;
    static constexpr uint32_t SummaryFormatParameter = 0x20056;
    static constexpr uint32_t SummaryFormatUnit = 0x20057;
    static constexpr uint32_t SummaryFormatTimeStamp = 0x20058;
    static constexpr uint32_t RegionalOptions = 0x2006C;
    static constexpr uint32_t LicenseAgreementSettings = 0x20079;
    // Differs from ColorCtm below by one letter in the name but has its own number, 0x8F against
    // 0x3A. Both are plain uint32_t, so the compiler does not notice a mix-up.
    static constexpr uint32_t ColorFCtm = 0x2008F;
    static constexpr uint32_t ColorCtm = 0x2003A;
    static constexpr uint32_t AnsiTimeCustomizable = 0x2005C;
    static constexpr uint32_t StorableLogItem = 0x20019;
    static constexpr uint32_t StorableLogArguments = 0x2005B;
    static constexpr uint32_t LogSequence = 0x2003F;
    static constexpr uint32_t LogHistory = 0x20040;
    static constexpr uint32_t LogSummary = 0x20042;
    static constexpr uint32_t LogInteractive = 0x20073;
    static constexpr uint32_t DefaultLogHandler = 0x2003D;
    static constexpr uint32_t DefaultLogHandlerWrapper = 0x20043;
    static constexpr uint32_t LogFileData = 0x2006F;
    // The highest class number in this struct, 0x90 or 144; the low 16 bits have room up to 0xFFFF
    // before a number would run into the library part.
    static constexpr uint32_t ImageMetaData = 0x20090;
    // Text, path and schedule settings.
    static constexpr uint32_t CharParameter = 0x20003;
    static constexpr uint32_t StringParameter = 0x2000B;
    static constexpr uint32_t WindowsFileParameter = 0x2000F;
    static constexpr uint32_t WCharParameter = 0x20010;
    static constexpr uint32_t WStringParameter = 0x20011;
    static constexpr uint32_t BrowseParameter = 0x20022;
    static constexpr uint32_t CharParameterBase = 0x20023;
    static constexpr uint32_t PathParameter = 0x20025;
    static constexpr uint32_t FileParameterBase = 0x20027;
    // A class whose name ends in Base can have the larger number: 0x28 here against 0x0B for
    // StringParameter. Do not read a class hierarchy out of the order of uids.
    static constexpr uint32_t StringParameterBase = 0x20028;
    static constexpr uint32_t FileFilter = 0x20072;
    static constexpr uint32_t WindowsDirectoryParameter = 0x20078;
    static constexpr uint32_t CronExpression = 0x20087;
    static constexpr uint32_t Element = 0x20030;
    static constexpr uint32_t ListElement = 0x20049;
    static constexpr uint32_t CollectionInterface = 0x2007D;
    static constexpr uint32_t Collection = 0x20037;
    static constexpr uint32_t CollectionFacade = 0x20039;
    static constexpr uint32_t ProxyCollection = 0x2007C;
    static constexpr uint32_t ProxyCollectionElement = 0x20082;
    static constexpr uint32_t SimpleNameGenerator = 0x2003B;
    static constexpr uint32_t BoolParameter = 0x20002;
    static constexpr uint32_t ColorParameter = 0x20004;
    static constexpr uint32_t SeparatorParameter = 0x20044;
    // Parameters, parameter sets and the number kinds.
    static constexpr uint32_t Parameter = 0x20021;
    static constexpr uint32_t NumberParameter = 0x20024;
    static constexpr uint32_t IntegerNumberParameter = 0x20026;
    // Lies among the number kinds, between LongParameter 0x07 and ShortParameter 0x0A, so the span
    // 0x05 to 0x0E does not consist of number parameters alone.
    static constexpr uint32_t ParameterSet = 0x20008;
    static constexpr uint32_t DoubleParameter = 0x20005;
    static constexpr uint32_t IntParameter = 0x20006;
    static constexpr uint32_t LongParameter = 0x20007;
    static constexpr uint32_t ShortParameter = 0x2000A;
    static constexpr uint32_t UCharParameter = 0x2000C;
    static constexpr uint32_t UIntParameter = 0x2000D;
    static constexpr uint32_t ULongParameter = 0x2000E;
    // Container, filtered-list and plural parameters; dimension display settings.
    static constexpr uint32_t PSetParameter = 0x20009;
    static constexpr uint32_t PluralPSetParameter = 0x20036;
    static constexpr uint32_t CustomizableParameter = 0x2003C;
    static constexpr uint32_t FilteredListParameter = 0x20046;
    static constexpr uint32_t ContainerParameter = 0x20048;
    // Has a uid separate from FilteredListParameter, 0x4C against 0x46; a comparison with one does
    // not match the other.
    static constexpr uint32_t FilteredListData = 0x2004C;
    static constexpr uint32_t DimensionCtm = 0x2004F;
    static constexpr uint32_t DimensionDisplayCtm = 0x20050;
    static constexpr uint32_t DimensionSettingsElement = 0x20051;
    static constexpr uint32_t DimensionSettingsCollection = 0x20077;
};


} // namespace kvo::base
