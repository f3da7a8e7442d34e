// kvo/dev/calib/compat/calibrationtextreader.cpp
#include "kvo/dev/calib/compat/calibrationtextreader.h"

#include "kvo/base/storage/textreader.h"
#include "kvo/dev/calib/compat/calibrationtable.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

#include <cmath>

namespace kvo::dev::calib {

namespace {

// Loads the text form of the calibration into a table, line by line. A section name switches the
// state, and each other line is split into fields and handled by the current section's method.
// Rows are collected and handed over as a whole when the next table starts or the input ends. The
// format version decides how numbers, names, signs and units are understood, so it has to come
// before the lines that depend on it. Values that act on the whole model wait for the final step.
[[noreturn]] void throwCorrupt()
{
    throw makeException(msg::CorruptCalibrationFile, KVO_HERE(FNC_read, CLS_CalibrationTable));
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The line without its comment and trailing blanks.
std::string stripComment(std::string line)
{
    // A line with only a comment or blanks ends up empty here and is skipped by read. Leading
    // blanks stay, so an indented section name is not recognised.
    const size_t hash = line.find('#');
    if (hash != std::string::npos)
        line.erase(hash);
    size_t end = line.size();
    while (end > 0 && isBlank(line[end - 1]))
        --end;
    line.erase(end);
    return line;
}

bool startsWith(const std::string& text, const char* prefix)
{
    // Text shorter than the prefix compares as unequal, so no length check is needed.
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The axis of a key made of a prefix and one letter X, Y or Z; -1 for any other key.
int keyAxis(const std::string& key, const char* prefix)
{
    const size_t length = std::char_traits<char>::length(prefix);
    // The exact length keeps out "HystStrength" and "HystStrengthXY" and guarantees that
    // key[length] exists.
    if (key.size() != length + 1 || !startsWith(key, prefix))
        return -1;
    const int axis = axisOfLetter(key[length]);
    return axis < 3 ? axis : -1;
}

// A table name of the file; names that select no table of three axes are damage.
TableSelector selectorOf(const std::string& name)
{
    const TableSelector selector = TableSelector::fromName(name);
    if (!selector.isValid())
        throwCorrupt();
    return selector;
}

// How the rows of a table section are stored: (position - offset) * positionScale and
// value * valueScale.
struct RowConvention
{
    double offset = 0.0;
    double positionScale = 1.0;
    double valueScale = 1.0;
};

} // namespace

CalibrationTextReader::CalibrationTextReader(CalibrationTable& table)
    : m_table(table)
{
}

void CalibrationTextReader::read(base::TextReader& reader)
{
    for (;;) {
        const std::wstring wide = reader.readLine();
        // The first empty line ends the reading, and what follows it is not looked at. This is
        // tested before stripping, so that a comment line does not end the file.
        if (wide.empty())
            break;
        const std::string line = stripComment(StringConverter::wstringToSingleByteString(wide));
        if (line.empty())
            continue;
        // Leaving a table section for another one does not store its rows; they wait for the next
        // table or for finish. The length test on "Table" ensures that startTable can cut the line
        // at index 6.
        if (line == "Machine")
            m_section = Section::Machine;
        else if (line == "Main")
            m_section = Section::Main;
        else if (line == "Offsets")
            m_section = Section::Offsets;
        else if (line == "Lines")
            m_section = Section::Lines;
        else if (line.size() > 5 && startsWith(line, "Table"))
            startTable(line);
        else
            handleFields(line);
    }
    finish();
}

void CalibrationTextReader::handleFields(const std::string& line)
{
    Tokenizer tokens(line);
    switch (m_section) {
    case Section::Machine:
        readMachine(tokens);
        break;
    case Section::Main:
        readMain(tokens);
        break;
    case Section::Offsets:
        readOffsets(tokens);
        break;
    case Section::Lines:
        readLines(tokens);
        break;
    case Section::Table:
        readRow(tokens);
        break;
    case Section::None:
        break;
    }
}

void CalibrationTextReader::readMachine(Tokenizer& tokens)
{
    const int32_t id = tokens.nextInt();
    const double value = tokens.nextDouble();
    // Ids 51 to 53 fill m_strength[0] to [2] and 101 to 103 the three angles; 54 and 55 are
    // dropped. Any other id is kept under its number for readRow and convertNumberedValues, where
    // a repeated id counts with its last value.
    if (id == 1)
        m_version = value;
    else if (id >= 51 && id <= 53)
        m_strength[id - 51] = value;
    else if (id == 54 || id == 55)
        return;
    else if (id >= 101 && id <= 103)
        m_table.getSquareness().setAngle(id - 101, value);
    else
        m_numbered[id] = value;
}

void CalibrationTextReader::readMain(Tokenizer& tokens)
{
    const std::string key = tokens.nextString();
    if (key == "Version") {
        m_version = tokens.nextDouble();
    } else if (key == "Time") {
        // Held in the reader, because each table access stamps the model's time; finish puts this
        // one in place at the end.
        m_time = AnsiTime(tokens.nextInt());
    } else if (key == "Stdvel" || key == "Stdaccel") {
        tokens.nextDouble();
    } else if (key == "UseYcoord") {
        // Any value but 1 switches it off. For versions below 4.0 finish overrides the setting.
        m_table.setUseYCoordinate(tokens.nextInt() == 1);
    } else if (key == "SquareXy") {
        m_table.getSquareness().setAngle(Squareness::XY, tokens.nextDouble());
    } else if (key == "SquareXz") {
        m_table.getSquareness().setAngle(Squareness::XZ, tokens.nextDouble());
    } else if (key == "SquareYz") {
        m_table.getSquareness().setAngle(Squareness::YZ, tokens.nextDouble());
    } else if (const int strengthAxis = keyAxis(key, "HystStrength"); strengthAxis >= 0) {
        m_strength[strengthAxis] = tokens.nextDouble();
    } else if (const int compensationAxis = keyAxis(key, "Linearcomp"); compensationAxis >= 0) {
        m_compensation[compensationAxis] = tokens.nextDouble();
    }
    // Any other key is ignored.
}

void CalibrationTextReader::readOffsets(Tokenizer& tokens)
{
    // Older versions give one offset per line by number and skip unknown numbers; newer ones name
    // the table and give both offsets at once.
    if (m_version < 4.0) {
        const int32_t number = tokens.nextInt();
        if (TableSelector::isValidNumber(number))
            m_table.setOffset(number, tokens.nextDouble());
        return;
    }
    const TableSelector selector = TableSelector::fromName(tokens.nextString());
    // Tested ahead of the general check so that a translation name gets its own message.
    if (selector.kind == TableSelector::Translation)
        throw makeException(msg::TranslationInOffsetTable, KVO_HERE(FNC_read, CLS_CalibrationTable));
    if (!selector.isValid())
        throwCorrupt();
    // Three fields, one per coordinate: the rotation axis's own is "*", the others are the
    // offsets 0 and 1 in this order.
    double offsets[2] = {};
    int next = 0;
    for (int field = 0; field < 3; ++field) {
        // For a rotation about Y the fields "0.5 * 0.2" give offset 0 = 0.5 and offset 1 = 0.2.
        // The star must stand at the table's own index, which catches lines with shifted fields.
        if (field == selector.tableIndex) {
            if (tokens.nextString() != "*")
                throwCorrupt();
        } else {
            offsets[next++] = tokens.nextDouble();
        }
    }
    RotationTable& table = m_table.getRotationTable(selector);
    table.setOffset(offsets[0], 0);
    table.setOffset(offsets[1], 1);
}

void CalibrationTextReader::readLines(Tokenizer& tokens)
{
    TableSelector selector;
    if (m_version < 4.0) {
        const int32_t number = tokens.nextInt();
        if (!TableSelector::isValidNumber(number))
            return;
        selector = TableSelector::fromNumber(number);
    } else {
        selector = selectorOf(tokens.nextString());
    }
    double values[4] = {};
    for (double& value : values)
        value = tokens.nextDouble();
    // Rotation lines are stored in the file a thousand times larger than in the model, as are the
    // rotation rows in readRow. The four values come as static slope and intercept, then
    // hysteresis slope and intercept.
    const double scale = selector.kind == TableSelector::Rotation ? 0.001 : 1.0;
    m_table.getTable(selector).setLines(values[0] * scale, values[1] * scale, values[2] * scale, values[3] * scale);
}

void CalibrationTextReader::startTable(const std::string& line)
{
    // Must come first: the waiting rows belong to the selector that is replaced below.
    flushTable();
    m_section = Section::Table;
    if (m_version < 4.0) {
        // "Table", blanks, the number.
        size_t start = 5;
        while (start < line.size() && isBlank(line[start]))
            ++start;
        const uint32_t number = StringConverter::stringToUInt(line.substr(start), false);
        // A number outside 1 to 18 is no error; its rows are skipped until the next table starts.
        m_collecting = number >= 1 && number <= 18;
        if (!m_collecting)
            return;
        m_tableNumber = static_cast<int>(number);
        m_selector = TableSelector::fromNumber(m_tableNumber);
    } else {
        // "Table", one separator, the name.
        m_selector = selectorOf(line.substr(6));
        m_tableNumber = m_selector.toNumber();
        m_collecting = true;
    }
}

void CalibrationTextReader::readRow(Tokenizer& tokens)
{
    if (!m_collecting)
        return;
    const double position = tokens.nextDouble();
    const double value = tokens.nextDouble();
    // The third column is optional; without it the row has no hysteresis.
    const double hysteresis = tokens.isAtEnd() ? 0.0 : tokens.nextDouble();

    // The conventions of the older format versions for some tables.
    RowConvention convention;
    // The default for both value columns: a rotation value of 12 becomes 0.012. The branches below
    // replace it for some table numbers, and from version 4.0 on it stands as it is.
    convention.valueScale = m_selector.kind == TableSelector::Rotation ? 0.001 : 1.0;
    const int n = m_tableNumber;
    // Tables 16 to 18 are shifted by the numbered values 7 to 9, which must have been read before
    // the rows, as a missing one counts as 0. With value 8 = 5, position 10 in table 17 becomes
    // (10 + 5) * -1 = -15 below version 0, (10 - 5) * -1 = -5 below 2, and 10 + 5 = 15 below 4.
    if (m_version < 0.0) {
        if (n == 1 || n == 3)
            convention.valueScale = -0.001;
        else if (n == 7 || n == 9 || n == 11 || n == 13)
            convention.valueScale = -1.0;
        else if (n >= 16)
            convention = {-numbered(n - 9), n == 16 ? 1.0 : -1.0, -1.0};
    } else if (m_version < 2.0) {
        if (n == 16)
            convention = {-numbered(7), 1.0, -1.0};
        else if (n >= 17)
            convention = {numbered(n - 9), -1.0, -1.0};
    } else if (m_version < 4.0) {
        if (n >= 16)
            convention.offset = -numbered(n - 9);
    }

    // A scale of -1 turns ascending rows into descending ones; setTableFromPoints reverses them
    // again.
    m_positions.push_back((position - convention.offset) * convention.positionScale);
    m_staticValues.push_back(value * convention.valueScale);
    m_hysteresisValues.push_back(hysteresis * convention.valueScale);
}

void CalibrationTextReader::flushTable()
{
    const bool rows = m_collecting && !m_positions.empty();
    // Cleared before the early return, so a second flush without a new table does nothing.
    m_collecting = false;
    if (!rows)
        return;   // a section without rows leaves its table as it was
    m_table.setTableFromPoints(m_selector, std::move(m_positions), std::move(m_staticValues),
                               std::move(m_hysteresisValues));
    // The lists were moved from, which leaves their content unspecified; clearing makes them ready
    // for the next table.
    m_positions.clear();
    m_staticValues.clear();
    m_hysteresisValues.clear();
    // Held to the rule of the binary file, which could not hold such a table again.
    const BaseTable& table = m_table.getTable(m_selector);
    if (table.getStaticSamples().size() >= 2 &&
        (table.getIncrement() == 0.0 || !std::isfinite(table.getIncrement()) ||
         !std::isfinite(table.getFirstPosition())))
        throwCorrupt();
}

void CalibrationTextReader::finish()
{
    // The last table has no successor to trigger its flush, and it must be in the model before the
    // strength scales it.
    flushTable();
    if (m_version < 4.0) {
        // For these versions the number alone decides: exactly 1.0 and 3.0 use the Y coordinate,
        // while 2.0 does not.
        m_table.setUseYCoordinate(m_version == 1.0 || m_version == 3.0);
        if (m_version < 2.0)
            convertNumberedValues();
    }
    // Applied once after all tables, since rows stored later would replace the scaled samples.
    if (m_strength[0] != 1.0 || m_strength[1] != 1.0 || m_strength[2] != 1.0)
        m_table.scaleHysteresis(m_strength);
    if (m_compensation[0] != 0.0 || m_compensation[1] != 0.0 || m_compensation[2] != 0.0)
        throw makeException(msg::UnexpectedValueInCalibrationFile, KVO_HERE(FNC_read, CLS_CalibrationTable));
    // Last, because the flush and the offsets above have stamped the model with the current time.
    m_table.setTime(m_time);
}

double CalibrationTextReader::numbered(int32_t id) const
{
    const auto found = m_numbered.find(id);
    // A value the file did not give counts as 0, so the sums in convertNumberedValues need no
    // special cases.
    return found == m_numbered.end() ? 0.0 : found->second;
}

void CalibrationTextReader::convertNumberedValues()
{
    auto m = [this](int32_t id) { return numbered(id); };
    const bool oldest = m_version < 0.0;
    const bool first = m_version == 1.0;
    // Entry n - 1 is offset number n. Three variants are told apart: below 0, exactly 1.0, and the
    // rest below 2.0. With m(17) = 5 and m(11) = 2, offset 7 is 3, -2 and 3 in this order, and
    // offset 10 is 2, -2 and 3.
    const double offsets[18] = {
        oldest ? 0.0 : m(45),
        oldest ? m(22) : -m(22),
        m(18),
        oldest ? 0.0 : m(45),
        oldest ? -m(15) : -m(22),
        oldest ? m(14) : m(18),
        oldest || !first ? m(17) - m(11) : -m(11),
        oldest ? 0.0 : first ? m(12) : m(47),
        oldest ? -m(25) : -m(24),
        oldest ? m(11) : first ? -m(11) : m(17) - m(11),
        oldest ? -m(12) : first ? m(12) : m(47),
        -m(24),
        oldest ? 0.0 : m(19),
        oldest ? -m(23) : -(m(20) + m(23)),
        oldest ? m(26) : m(26) - m(46),
        m(19),
        oldest ? m(20) + m(23) : -(m(20) + m(23)),
        oldest ? -m(26) : m(26) - m(46),
    };
    // All 18 are written, so offsets set earlier from an Offsets section do not survive for these
    // versions.
    for (int number = 1; number <= 18; ++number)
        m_table.setOffset(number, offsets[number - 1]);
}

} // namespace kvo::dev::calib
