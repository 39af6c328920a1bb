// The garden soils a plant's soiltype column names.
#pragma once

#include <QString>

namespace hortana::domain {

// The letters L (light), M (medium), S (heavy) and T (clay) that a soiltype names. The column
// comes both as joined letter codes ("LMS": the plant editors, the catalogue seed and the web
// resolver write it so) and comma-separated ("L,M,S"); case, spaces and commas do not matter,
// and characters that name no garden soil are skipped.
class SoilLetters final
{
public:
    [[nodiscard]] static SoilLetters of(const QString &soiltype);

    // Whether the column names this letter ("L", "M", "S" or "T", either case).
    [[nodiscard]] bool holds(QChar letter) const;
    [[nodiscard]] bool holds(const QString &letter) const;
    // Whether a plant with this column takes the soil: a blank column takes every soil, one
    // that names only unknown codes ("X") takes none.
    [[nodiscard]] bool accepts(QChar letter) const;

    [[nodiscard]] bool operator==(const SoilLetters &) const = default;

private:
    // One bit per letter, in the order L, M, S, T.
    unsigned m_letters = 0;
    bool m_blank = true;
};

} // namespace hortana::domain
