#pragma once
// The faces the program puts in place of the forms' fonts ("Tahoma" and "MS Sans Serif" shown in
// Liberation Sans), for the length of a test that measures texts.

#include <QFont>
#include <QString>

namespace test_support {

class ProgramFonts {
public:
    ProgramFonts()
    {
        for (const char* face : {"Tahoma", "MS Sans Serif"})
            QFont::insertSubstitution(QLatin1String(face), QStringLiteral("Liberation Sans"));
    }
    ~ProgramFonts()
    {
        for (const char* face : {"Tahoma", "MS Sans Serif"})
            QFont::removeSubstitutions(QLatin1String(face));
    }
    ProgramFonts(const ProgramFonts&) = delete;
    ProgramFonts& operator=(const ProgramFonts&) = delete;
};

} // namespace test_support
