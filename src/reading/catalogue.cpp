/*
 * Builds two lazily initialised, read-only colour tables and copies entries from one into a draw
 * record. The wheel holds sixteen names with opaque colour values. The catalogue copies the wheel
 * into seventeen slots and adds each colour's text from a resource file, leaving slot 16 and any
 * unopened file's text empty. FillSelectionRecord looks up the record's three indices in the
 * catalogue.
 */
#include "reading/catalogue.h"

#include <QFile>

#include <algorithm>

namespace tintwise {

const std::array<ColourEntry, kColourCount> &wheelColours()
{
    static const auto wheel = [] {
        static constexpr std::pair<const char *, std::uint32_t> fixed[kColourCount] = {
            {"Red", 0xFF0000},       {"Pink", 0xFF80FF},      {"Purple", 0xA020F0}, {"Light Blue", 0xADD8E6},
            {"Dark Blue", 0x000080}, {"Turquoise", 0x00F5FF}, {"Green", 0x00FF00},  {"Olive Green", 0x556B2F},
            {"Orange", 0xFF8000},    {"Yellow", 0xFFFF00},    {"Gold", 0xFFD700},   {"Peach", 0xFFDAB9},
            {"Grey", 0x696969},      {"Brown", 0xA52A2A},     {"White", 0xFFFFFF},  {"Black", 0x000000},
        };
        std::array<ColourEntry, kColourCount> wheel;
        // Setting the alpha byte makes every colour opaque: 0xFF0000 becomes 0xFFFF0000.
        for (int i = 0; i < kColourCount; ++i)
            wheel[i] = ColourEntry{QString::fromLatin1(fixed[i].first), {}, 0xFF000000u | fixed[i].second};
        return wheel;
    }();
    return wheel;
}

const std::array<ColourEntry, kCatalogueSlots> &colourCatalogue()
{
    static const auto table = [] {
        std::array<ColourEntry, kCatalogueSlots> table;
        std::copy(wheelColours().cbegin(), wheelColours().cend(), table.begin());
        for (int i = 0; i < kColourCount; ++i) {
            // The index is zero-padded to two digits, so index 3 reads colour03.txt.
            QFile file(QStringLiteral(":/catalogue/colour%1.txt").arg(i, 2, 10, QLatin1Char('0')));
            if (file.open(QIODevice::ReadOnly))
                table[i].text = QString::fromLatin1(file.readAll());
        }
        return table;
    }();
    return table;
}

FillResult FillSelectionRecord(SelectionRecord &record)
{
    const auto &table = colourCatalogue();
    const std::int16_t indices[] = {record.DayColorIndex, record.ProblemColorIndex, record.SolutionColorIndex};
    // The three names, then the three texts, each in the order day, problem, solution.
    QString *const fields[] = {&record.DayColorName, &record.ProblemColorName, &record.SolutionColorName,
                               &record.DayColorText, &record.ProblemColorText, &record.SolutionColorText};
    for (int i = 0; i < 6; ++i) {
        // i % 3 makes the text fields reuse the name fields' indices: i = 4 takes the problem
        // index.
        const std::int16_t index = indices[i % 3];
        // Checked before each copy, so fields filled earlier keep their new values.
        if (index < 0 || index >= kCatalogueSlots)
            return FillResult::IndexOutOfRange;
        *fields[i] = i < 3 ? table[index].name : table[index].text;
    }
    return FillResult::Ok;
}

} // namespace tintwise
