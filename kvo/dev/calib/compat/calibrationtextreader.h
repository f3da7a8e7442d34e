// kvo/dev/calib/compat/calibrationtextreader.h
#pragma once

#include "kvo/ansitime.h"
#include "kvo/dev/calib/compat/tableselector.h"
#include "kvo/dev/calib/strtoken.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kvo::base {
class TextReader;
}

namespace kvo::dev::calib {

class CalibrationTable;

// Reads the text form of a first-generation calibration file into a calibration table. The
// sections "Machine", "Main", "Offsets", "Lines" and "Table..." follow conventions that changed
// with the format version, which the file itself sets.
class CalibrationTextReader
{
public:
    explicit CalibrationTextReader(CalibrationTable& table);

    // Until an empty line, which also ends a file that ends with its line break.
    void read(base::TextReader& reader);

private:
    using Tokenizer = TokenizerTmpl<char>;
    enum class Section { None, Machine, Main, Offsets, Lines, Table };

    void handleFields(const std::string& line);
    void readMachine(Tokenizer& tokens);
    void readMain(Tokenizer& tokens);
    void readOffsets(Tokenizer& tokens);
    void readLines(Tokenizer& tokens);
    void readRow(Tokenizer& tokens);
    void startTable(const std::string& line);
    void flushTable();
    void finish();
    // The numbered value of the Machine section; 0 for an id never given.
    double numbered(int32_t id) const;
    void convertNumberedValues();

    CalibrationTable& m_table;
    Section m_section = Section::None;
    double m_version = 0.0;
    AnsiTime m_time;
    double m_strength[3] = {1.0, 1.0, 1.0};
    double m_compensation[3] = {0.0, 0.0, 0.0};
    std::map<int32_t, double> m_numbered;

    // The table section being read: its rows go to the table at the next header or the end.
    bool m_collecting = false;
    TableSelector m_selector;
    int m_tableNumber = 0;
    std::vector<double> m_positions;
    std::vector<double> m_staticValues;
    std::vector<double> m_hysteresisValues;
};

} // namespace kvo::dev::calib
