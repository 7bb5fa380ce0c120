// gamelist-writer: turns the readable game-list source into the binary game-list file.
//   gamelist-writer <source.ini> <output file>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "formats/gamelist_format.h"
#include "data/gamelist/gamelist_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gamelist-writer <source.ini> <output file>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "gamelist-writer: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string error;
    auto list = gamelist::ParseGameListSource(text, &error);
    if (!list) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::string bytes = gamelist::WriteGameList(*list);

    // Write beside the target and rename, so a failed run never leaves half a file that the
    // build would take as up to date.
    std::filesystem::path out(argv[2]);
    std::filesystem::path tmp = out;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) {
            std::cerr << "gamelist-writer: cannot write " << tmp << "\n";
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::cerr << "gamelist-writer: cannot rename to " << out << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
