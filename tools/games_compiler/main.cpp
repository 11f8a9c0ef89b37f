// games_compiler <folder of *.game sources> <output GAMES.DAT>
#include "games_compiler.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: games_compiler <games folder> <output file>\n");
        return 2;
    }
    std::string errors;
    const int status = games_compiler::compileFolder(argv[1], argv[2], errors);
    if (!errors.empty())
        std::fputs(errors.c_str(), stderr);
    return status;
}
