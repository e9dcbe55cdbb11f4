#include "output_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace coinline::tools {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("output_file_test." + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
        return names;
    }

    fs::path dir_;
    const std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(10'000, 'n');
};

TEST_F(OutputFileTest, ReplacesTheTargetWithAllTheBytes) {
    const fs::path target = dir_ / "out.bin";
    std::ofstream(target) << "old";
    ASSERT_TRUE(writeOutputFile(target, bytes_));
    EXPECT_EQ(contents(target), std::string(bytes_.begin(), bytes_.end()));
    EXPECT_EQ(entries(), std::vector<fs::path>{"out.bin"});
}

// Failing before the first byte, midway through the bytes or at the rename: the target stays as it
// was, and nothing is left beside it.
TEST_F(OutputFileTest, LeavesTheTargetAsItWasWhenWritingFails) {
    const fs::path target = dir_ / "out.bin";
    std::ofstream(target) << "old";
    // The file size limit lets the first bytes through and refuses the rest; the writing runs in a
    // child process, so that the limit binds only there.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(writeOutputFile(target, bytes_) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the write should fail and say so";
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(entries(), std::vector<fs::path>{"out.bin"});

    fs::create_directory(dir_ / "taken");  // a directory in the target's place cannot be renamed over
    EXPECT_FALSE(writeOutputFile(dir_ / "taken", bytes_));
    EXPECT_TRUE(fs::is_empty(dir_ / "taken"));
    EXPECT_FALSE(writeOutputFile(dir_ / "missing" / "out.bin", bytes_));
    EXPECT_EQ(entries().size(), 2u) << "left beside the targets";
}

}  // namespace
}  // namespace coinline::tools
