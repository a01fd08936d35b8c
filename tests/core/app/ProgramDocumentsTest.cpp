// Opening the welcome text and the manual from the program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/ProgramDocuments.h"
#include "support/ScriptedUi.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using test::ScriptedUi;

TEST(ProgramDocuments, OpenedFromTheProgramFolderOrTheUserIsToldWhereTheyWereLookedFor) {
    // The random number in the name keeps separate runs from sharing the folder. Only the manual
    // is written into it; the welcome document is left absent on purpose.
    fs::path folder =
        fs::temp_directory_path() / ("tolvane-docs-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    std::ofstream(folder / ManualDocument) << "manual";
    Workspace ws;
    ws.ProgramFolder = folder.string();
    struct Case {
        const char* name;
        bool opens;               // what the desktop answers
        bool opened;              // what the command returns
        const char* messageText;  // "" when no message
    };
    const std::string where = folder.string();
    // The manual opens when the desktop answers yes, and the result is true with no message. When
    // the desktop answers no, the result is false and one message names the file. The absent
    // welcome document gives false and a "not found" message. Every message contains the program
    // folder's path.
    const Case cases[] = {
        {ManualDocument, true, true, ""},
        {ManualDocument, false, false,
         "No program on this desktop opens Tolvane Manual.doc. It is in "},
        {WelcomeDocument, true, false, "Welcome.doc was not found in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.opens ? " opens" : " does not open"));
        ScriptedUi ui;
        std::vector<std::string> asked;
        // The callback passed as the desktop's opener records every path it is asked to open and
        // answers with the case's opens flag.
        bool opened = OpenProgramDocument(ws, ui, c.name, [&](const std::string& path) {
            asked.push_back(path);
            return c.opens;
        });
        EXPECT_EQ(opened, c.opened);
        if (std::string(c.messageText).empty()) {
            EXPECT_TRUE(ui.transcript.empty());
        } else {
            ASSERT_EQ(ui.transcript.size(), 1u);
            // rfind with position 0 finds the text only at the start, so the test passes only when
            // the message begins with the expected words.
            EXPECT_EQ(ui.transcript[0].text.rfind(c.messageText, 0), 0u) << ui.transcript[0].text;
            EXPECT_NE(ui.transcript[0].text.find(where), std::string::npos);
        }
        // The desktop is asked only for a document that is there, by its full path.
        if (fs::exists(folder / c.name)) {
            EXPECT_EQ(asked, std::vector<std::string>{(folder / c.name).string()});
        } else {
            EXPECT_TRUE(asked.empty());
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tolvane
