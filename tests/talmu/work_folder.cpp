// Every test of the framework runs in a fresh, empty working folder: the framework reads and
// writes its option files and errors.txt there, so no test sees what another one left behind.
// The framework's pictures are linked into its data\talmu: opening a window loads them, and
// a missing picture ends the program. The generated option files are not linked.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class FreshWorkFolder : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        home_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-talmu-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        std::filesystem::current_path(folder_);
        linkPictures();
    }
    static void linkPictures() {
#ifdef KESTROVA_ART_DIR
        std::error_code ec;
        std::filesystem::create_directories("data/talmu");
        for (const auto& entry : std::filesystem::directory_iterator(KESTROVA_ART_DIR, ec)) {
            const auto ext = entry.path().extension();
            if (ext == ".bmp" || ext == ".jpg")
                std::filesystem::create_symlink(entry.path(), "data/talmu" / entry.path().filename(), ec);
        }
#endif
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path home_, folder_;
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshWorkFolder);
    return true;
}();

} // namespace
