// The SDK layer's own sections of config.json: read into the engine's SdkConfig service
// wherever config.json is read, every mistake reported with the file and the key.

#include "platform/content/ContentLibrary.h"
#include "platform/content/FolderSource.h"
#include "platform/content/MemorySource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/SdkConfigParser.h"
#include "support/JsonErrorCase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace trifront::testing {
namespace {

// A config with no mistakes. Each error case changes one place in it, so it must itself read
// without errors, and the paths in kSectionCases must match its keys.
const char* const kSections = R"json({
  "store": { "address": "https://store.example.com", "packageId": "com.example.probe",
             "publisherPage": "https://store.example.com/dev?id=1" },
  "legal": { "privacyPolicy": "https://example.com/privacy", "terms": "https://example.com/terms" },
  "ads": { "appKey": "0123456789abcdef0123456789ABCDEF", "development": true },
  "gameServices": { "achievements": { "rookie": "ACH_ROOKIE" }, "leaderboard": "LB_MAIN" }
})json";

// Serves the text as config.json from memory. The caller's own `out` is passed on, so a test can
// read twice into one object and see what the second read left alone.
bool Read(const std::string& config, Diagnostics& errors, SdkConfig& out) {
  return ReadSdkConfig(MemorySource({{"config.json", config}}), errors, out);
}

// The game's content folder with config.json replaced.
class ContentWithConfig : public ContentSource {
 public:
  explicit ContentWithConfig(std::string config) : config(std::move(config)) {}
  std::optional<std::string> Read(std::string_view file, std::string& why) const override {
    // Only this file comes from memory, and the rest is the game's real content, so a failed
    // install can be traced to the config. This branch cannot fail and leaves `why` as it was.
    if (file == "config.json") return config;
    return folder.Read(file, why);
  }
  std::vector<std::string> List(std::string_view path) const override { return folder.List(path); }
  // Becomes the start of the logged path: the broken-section test looks for "game
  // content/config.json".
  std::string Describe() const override { return "game content"; }

 private:
  FolderSource folder{TRIFRONT_SOURCE_DIR "/content"};
  std::string config;
};

TEST(SdkConfig, EverySectionIsReadIntoItsFields) {
  Diagnostics errors;
  SdkConfig c;
  ASSERT_TRUE(Read(kSections, errors, c));
  EXPECT_EQ(c.storeAddress, "https://store.example.com");
  EXPECT_EQ(c.packageId, "com.example.probe");
  // No key holds this address: it is put together from the store's address and the package id.
  EXPECT_EQ(c.StorePageAddress(), "https://store.example.com/store/apps/details?id=com.example.probe");
  EXPECT_EQ(c.publisherPage, "https://store.example.com/dev?id=1");
  EXPECT_EQ(c.privacyPolicyAddress, "https://example.com/privacy");
  EXPECT_EQ(c.termsAddress, "https://example.com/terms");
  EXPECT_EQ(c.adAppKey, "0123456789abcdef0123456789ABCDEF");
  EXPECT_TRUE(c.adDevelopment);
  EXPECT_EQ(c.achievementIds, (std::map<std::string, std::string>{{"rookie", "ACH_ROOKIE"}}));
  EXPECT_EQ(c.leaderboardId, "LB_MAIN");
}

TEST(SdkConfig, TheGamesContentMakesItAServiceWhenTheContentIsInstalled) {
  Engine engine;
  ASSERT_NE(ContentLibrary::Install(engine, std::make_unique<FolderSource>(TRIFRONT_SOURCE_DIR "/content")), nullptr);
  const SdkConfig* service = engine.GetService<SdkConfig>();
  ASSERT_NE(service, nullptr);
  Diagnostics errors;
  SdkConfig direct;
  // Reads the same folder without an engine, so the service is compared with what the file says
  // now and not with values copied into the test.
  ASSERT_TRUE(ReadSdkConfig(FolderSource(TRIFRONT_SOURCE_DIR "/content"), errors, direct));
  EXPECT_EQ(service->StorePageAddress(), direct.StorePageAddress());
  EXPECT_TRUE(service->StorePageAddress().ends_with("/store/apps/details?id=com.ridgelinestudio.trifront"));
  EXPECT_EQ(service->adAppKey, direct.adAppKey);
  // The number of achievements in the game's own config; adding or removing one there means
  // changing it here.
  EXPECT_EQ(service->achievementIds.size(), 7u);
  EXPECT_FALSE(service->leaderboardId.empty());
}

TEST(SdkConfig, ABrokenSectionStopsTheInstallNamingTheFileAndKeyAndLeavesNoService) {
  std::string why;
  const std::optional<std::string> real = FolderSource(TRIFRONT_SOURCE_DIR "/content").Read("config.json", why);
  ASSERT_TRUE(real) << why;
  // The last argument lets the parser skip comments, which strict JSON would refuse; the one
  // before it makes a syntax error throw.
  nlohmann::json config = nlohmann::json::parse(*real, nullptr, true, true);
  // Takes one required key out of an otherwise real config, so the ads section is the only thing
  // that can stop the install.
  config["ads"].erase("appKey");
  Engine engine;
  LogCapture log;
  EXPECT_EQ(ContentLibrary::Install(engine, std::make_unique<ContentWithConfig>(config.dump())), nullptr);
  EXPECT_TRUE(log.ContainsError("game content/config.json: /ads: missing key 'appKey'")) << log.Lines().size();
  // The other sections were fine, yet no partly filled service may be left behind for the game to
  // find.
  EXPECT_EQ(engine.GetService<SdkConfig>(), nullptr);
}

TEST(SdkConfig, ASectionWithAnErrorLeavesTheValuesItHadBefore) {
  Diagnostics errors;
  SdkConfig c;
  ASSERT_TRUE(Read(kSections, errors, c));
  nlohmann::json broken = nlohmann::json::parse(kSections);
  // This new address is valid by itself. It must still be dropped, because the package id in the
  // same section is wrong and a section is taken whole or not at all.
  broken["store"]["address"] = "https://elsewhere.example.com";
  broken["store"]["packageId"] = "not a package";
  // Reads into the same object again, which still holds the values of the first read.
  EXPECT_FALSE(Read(broken.dump(), errors, c));
  EXPECT_EQ(c.storeAddress, "https://store.example.com") << "a half-read section is not taken";
  EXPECT_EQ(c.adAppKey, "0123456789abcdef0123456789ABCDEF") << "the valid sections are";
}

// Each row gives a name, the place to edit, the JSON text to put there, the path the error must
// carry and a part of its reason. An empty text takes the key out, while R"("")" puts in an empty
// JSON string. A missing key is reported at its parent: "/store" for packageId, and the empty root
// path for a whole section. AppKeyNotHex is 32 characters long and ends in G, so it fails on the
// digit and not on the length.
const JsonErrorCase kSectionCases[] = {
    {"MissingSection", "/legal", "", "", "missing key 'legal'"},
    {"SectionNotAnObject", "/store", "1", "/store", "store must be a JSON object, not the integer 1"},
    {"MissingKey", "/store/packageId", "", "/store", "missing key 'packageId'"},
    {"UnknownKey", "/ads/fill", "true", "/ads/fill", "unknown key 'fill'"},
    {"NotAnAddress", "/legal/terms", R"("example.com/terms")", "/legal/terms", "is not a web address"},
    {"AddressNotAString", "/legal/privacyPolicy", "7", "/legal/privacyPolicy", "expected a string, got the integer 7"},
    {"StoreAddressWithSlash", "/store/address", R"("https://play.example.com/")", "/store/address", "must not end in '/'"},
    {"BadPackageId", "/store/packageId", R"("com..probe")", "/store/packageId", "is not a package identifier"},
    {"ShortAppKey", "/ads/appKey", R"("0123abcd")", "/ads/appKey", "is not 32 hexadecimal characters"},
    {"AppKeyNotHex", "/ads/appKey", R"("0123456789abcdef0123456789ABCDEG")", "/ads/appKey",
     "is not 32 hexadecimal characters"},
    {"DevelopmentNotABool", "/ads/development", R"("yes")", "/ads/development", "expected true or false"},
    {"EmptyAchievementId", "/gameServices/achievements/rookie", R"("")", "/gameServices/achievements/rookie",
     "must not be empty"},
    {"AchievementsNotAnObject", "/gameServices/achievements", "[]", "/gameServices/achievements",
     "achievements must be a JSON object"},
    {"EmptyLeaderboard", "/gameServices/leaderboard", R"("")", "/gameServices/leaderboard", "is empty"},
};

class SdkConfigErrors : public ::testing::TestWithParam<JsonErrorCase> {};

TEST_P(SdkConfigErrors, ReportExactlyTheirErrorWithFileAndKey) {
  const JsonErrorCase& c = GetParam();
  Diagnostics errors;
  SdkConfig out;
  // Parses the sections afresh for each case, so no edit carries over into the next one.
  EXPECT_FALSE(Read(Edited(nlohmann::json::parse(kSections), c).dump(), errors, out));
  // Stops the test here, as the next line reads the first error. The exact count also shows that
  // one mistake does not set off further errors.
  ASSERT_EQ(errors.Count(), 1u);
  const ContentError& e = errors.Errors()[0];
  EXPECT_EQ(e.file, "config.json");
  EXPECT_EQ(e.jsonPath, c.jsonPath);
  // Looks for a part of the reason only, so the words around it may change without touching the
  // table.
  EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
}

// GoogleTest needs a distinct name for each case, made of letters, digits and underscores, so a
// new row must not repeat a name.
INSTANTIATE_TEST_SUITE_P(Sdk, SdkConfigErrors, ::testing::ValuesIn(kSectionCases), CaseName);

}  // namespace
}  // namespace trifront::testing
