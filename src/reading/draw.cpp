#include "reading/draw.h"

namespace tintwise {
namespace {

std::int16_t stepRound(std::int16_t from, std::int16_t number)
{
    // Wider arithmetic and a full modulo keep out-of-range numbers on the ring; for the chooser's 1..24
    // this equals the two subtractions of 16.
    return static_cast<std::int16_t>(((int(from) + int(number)) % 16 + 16) % 16);
}

} // namespace

DrawnColours DrawColors(std::int16_t dayIndex, std::int16_t number)
{
    const std::int16_t problem = stepRound(dayIndex, number);
    return {problem, stepRound(problem, number)};
}

std::optional<std::int16_t> chosenNumberFromText(const QString &text)
{
    bool ok = false;
    const std::int16_t value = text.trimmed().toShort(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace tintwise
