// Telling the three documents apart by their first field, and by a path's extension.

#include <gtest/gtest.h>

#include <string>

#include "FilesFixture.h"
#include "files/DocumentKind.h"

namespace tolvane::test {
namespace {

TEST(DocumentKind, FromTheMagicText) {
    struct Case {
        std::string bytes;
        std::string_view kind;
    };
    const Case cases[] = {
        {"\"TVWORK\",\"3/1/2024\",\"\",\"\",5.1,,,1\r\n", ".TV"},
        {"\"WCWORK\",\"3/4/1996\",\"a\",\"b\",4,0,0,2\r\n", ".TV"},
        {"\"TVVAR\",3,\"3/1/2024\",5.1\r\n", ".VAR"},
        {"\"WCAVAR\",3,\"3/4/1996\",4\r\n", ".VAR"},
        {"\"TVEQ\",2,5.1\r\n", ".EQ"},
        {"\"WCAEQ\",2,4\r\n", ".EQ"},
        // The reader skips blanks before a field and does not need the quotes.
        {"  \"TVEQ\",2,5.1\r\n", ".EQ"},
        {"TVVAR,3,\"x\",5.1\r\n", ".VAR"},
        // A magic alone on its line, or the whole file.
        {"\"TVWORK\"\r\n\"x\"", ".TV"},
        {"\"TVEQ\"", ".EQ"},
        // Not a magic: capitals matter, and a longer or shorter word is another word.
        {"\"tvwork\",\"x\"\r\n", ""},
        {"\"TVWORKS\",\"x\"\r\n", ""},
        {"\"TVWOR\",\"x\"\r\n", ""},
        {"\"TV\",\"x\"\r\n", ""},
        {"", ""},
        {"\r\n\r\n", ""},
        {std::string("\0\xff\xfe\"TVWORK\"", 11), ""},
        {"\"TVWORK", ""},
        {"{\\rtf1\\ansi TVWORK}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(DocumentKindOf(c.bytes), c.kind);
    }
}

TEST(DocumentKind, ShippedOldFilesAreKnownByTheirMagic) {
    struct Case {
        const char* file;
        std::string_view kind;
    };
    const Case cases[] = {{"Old40.TV", ".TV"},     {"Old44.TV", ".TV"}, {"LIB4.VAR", ".VAR"},
                          {"Types51.VAR", ".VAR"}, {"Old40.EQ", ".EQ"}, {"Plain51.EQ", ".EQ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(DocumentKindOf(ReadBytes(DataFile(c.file))), c.kind);
    }
}

TEST(DocumentKind, FromThePathsExtension) {
    struct Case {
        const char* path;
        std::string_view kind;
    };
    const Case cases[] = {{"/a/Amp.TV", ".TV"},  {"amp.tv", ".TV"}, {"x/Lib.Var", ".VAR"},
                          {"Filters.eq", ".EQ"}, {"/a.tv/Amp", ""}, {"Amp.TVX", ""},
                          {"Amp.TV.bak", ""},    {"README", ""},    {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DocumentKindOfPath(c.path), c.kind);
    }
}

}  // namespace
}  // namespace tolvane::test
