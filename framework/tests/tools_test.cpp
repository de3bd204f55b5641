/*
 * Builds a small project tree on disk, points PathUtils at it and checks the folder lookups, path
 * shortening and file walk, then resets the root and deletes the tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/tests/framework_fixture.h"
#include "framework/tools/verification_utils.h"

namespace TivProto {
namespace {

using ToolsTest = testing::FrameworkTest;

TEST_F(ToolsTest, GameFoldersPathsAndFolderWalks) {
    // The process id keeps test runs going on at the same time out of each other's tree.
    auto root = std::filesystem::temp_directory_path() / ("tivra_project_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    auto games = root / "Assets/Games/Tivra3PrimeGames/V1_01";
    for (const char* name : {"util", "tivra3-prime-common", "tivra3-prime-golf"}) {
        std::filesystem::create_directories(games / name);
    }
    std::ofstream(games / "tivra3-prime-golf" / "hole.png") << "x";
    std::ofstream(games / "tivra3-prime-golf" / "hole.png.meta") << "x";
    PathUtils::SetProjectRoot(root);
    auto game = PathUtils::TivraGameDirectoryInfo();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->filename(), "tivra3-prime-golf");
    // The folder tivra3-prime-common does not satisfy this lookup, which returns nothing and logs
    // the failure.
    EXPECT_FALSE(PathUtils::ProtoCommonDirectoryInfo());
    EXPECT_TRUE(log.Contains("Unable to find tivra folder"));
    EXPECT_EQ(PathUtils::EnginePath("/x/Project/Assets/Games/a.png", true), "Assets/Games/a.png");
    std::vector<std::string> seen;
    // The walk hands out paths that start at Assets and passes over the .meta file beside the
    // image.
    VerificationUtils::RecurseFolder(games.string(), [&](const std::string& file) { seen.push_back(file); });
    EXPECT_EQ(seen, std::vector<std::string>{"Assets/Games/Tivra3PrimeGames/V1_01/tivra3-prime-golf/hole.png"});
    std::filesystem::remove(games / "tivra3-prime-golf" / "hole.png");
    std::filesystem::remove_all(games / "tivra3-prime-golf");
    EXPECT_FALSE(PathUtils::TivraGameDirectoryInfo());
    EXPECT_TRUE(log.Contains("Unable to find game folder"));
    tivra::SceneObject* ball = scene->CreateObject("World")->CreateChild("Ball");
    EXPECT_EQ(VerificationUtils::GetFullPath(ball), "World/Ball");
    // The root is shared state and must not go on pointing at a folder that is about to be
    // deleted.
    PathUtils::SetProjectRoot(std::filesystem::current_path());
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace TivProto
