// XXTEA, its text and Base64 forms, and the encrypted save files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/core/files.h"
#include "framework/storage/vt_encrypt.h"
#include "framework/storage/vt_save_data.h"
#include "testkit/testkit.h"

using namespace Vantor;

namespace {

VTBytes bytes(std::string_view s) {
    return VTBytes(s.begin(), s.end());
}

// Writes two lower-case digits per byte, high half first, so 0x0a becomes "0a". Expected strings
// must use the same form.
std::string hex(const VTBytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto c : b) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The reverse of hex. It takes two digits at a time and ignores an odd one at the end; text that
// is not hexadecimal makes std::stoi throw.
VTBytes unhex(std::string_view h) {
    VTBytes out;
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return out;
}

// Binary mode keeps the bytes as they are. A missing file gives an empty string, the same as an
// empty file.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The published XXTEA vector: two zero words under the zero key.
TEST(XxteaBlock, MatchesTheReferenceVector) {
    std::vector<std::uint32_t> v{0, 0};
    // Works in place: v now holds the cipher words, which the Decrypt call below turns back.
    VTEncrypt::Encrypt(v, std::vector<std::uint32_t>(4, 0));
    EXPECT_EQ(v, (std::vector<std::uint32_t>{0x053704ab, 0x575d8c80}));
    VTEncrypt::Decrypt(v, std::vector<std::uint32_t>(4, 0));
    EXPECT_EQ(v, (std::vector<std::uint32_t>{0, 0}));
}

TEST(XxteaBlock, FewerThanTwoWordsAreLeftAlone) {
    std::vector<std::uint32_t> one{0x12345678};
    // XXTEA mixes each word with its neighbours and needs at least two, so a single word comes
    // back unchanged.
    VTEncrypt::Encrypt(one, std::vector<std::uint32_t>(4, 7));
    EXPECT_EQ(one[0], 0x12345678u);
}

// Cipher texts worked out independently from the algorithm (length word last,
// little-endian packing, key forced to 16 bytes).
struct CipherCase {
    const char* name;
    // A std::string rather than a pointer, because one case holds a zero byte and has to give its
    // length explicitly.
    std::string plain;
    std::string key;
    const char* cipherHex;
};
void PrintTo(const CipherCase& c, std::ostream* os) {
    *os << c.name;
}

class XxteaVectors : public ::testing::TestWithParam<CipherCase> {};

// The size check follows from padding to whole words plus one length word: 3 bytes give 4 x (1 +
// 1) = 8, and 17 bytes give 4 x (5 + 1) = 24. Key16 and Key17 share one cipher text because the
// 17th key byte is not used, while Key15 differs from both.
TEST_P(XxteaVectors, EncryptsToTheWorkedBytesAndBack) {
    const CipherCase& c = GetParam();
    const VTBytes cipher = VTEncrypt::Encrypt(c.plain, c.key);
    EXPECT_EQ(hex(cipher), c.cipherHex);
    // 4 x (ceil(L / 4) + 1) bytes.
    EXPECT_EQ(cipher.size(), 4 * ((c.plain.size() + 3) / 4 + 1));
    auto plain = VTEncrypt::Decrypt(cipher, c.key);
    // Stops the test here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(VTEncrypt::Utf8::GetString(*plain), c.plain);
    EXPECT_EQ(VTEncrypt::DecryptToString(cipher, c.key), c.plain);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XxteaVectors,
    ::testing::Values(CipherCase{"ThreeBytes", "abc", "key", "1299d05423328302"},
                      CipherCase{"PackageKey", "Hello, Tesk!", "com.vantor.tesk",
                                 "c1008cd4b10642666badef927f0c142a"},
                      CipherCase{"SixteenByteKey", std::string("\0\1\2\3\4\5\6\7", 8),
                                 "0123456789abcdef", "8c5dcfe6782bf5124f0a2f33"},
                      CipherCase{"Key15", std::string(17, 'x'), "0123456789abcde",
                                 "b76bb357a4dae0f768b85ec0a79e3c54efbf4f87ed6fd25e"},
                      CipherCase{"Key16", std::string(17, 'x'), "0123456789abcdef",
                                 "ed54d805c23f0c5a09d41842ce525d5d5a2cbd8c61e3eb2d"},
                      CipherCase{"Key17", std::string(17, 'x'), "0123456789abcdefg",
                                 "ed54d805c23f0c5a09d41842ce525d5d5a2cbd8c61e3eb2d"},
                      CipherCase{"Utf8Text", "进度", "k", "012b5621eb3ff408c8faf549"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XxteaKey, IsForcedToSixteenBytes) {
    // 15 bytes behave as themselves plus one zero; 17 as their first 16.
    EXPECT_EQ(VTEncrypt::Encrypt("payload", bytes("0123456789abcde")),
              VTEncrypt::Encrypt("payload", VTBytes{'0', '1', '2', '3', '4', '5', '6', '7', '8',
                                                    '9', 'a', 'b', 'c', 'd', 'e', 0}));
    EXPECT_EQ(VTEncrypt::FixKey(bytes("0123456789abcdefg")), bytes("0123456789abcdef"));
    EXPECT_EQ(VTEncrypt::FixKey({}), VTBytes(16, 0));
}

TEST(XxteaEmpty, EmptyInEmptyOut) {
    EXPECT_TRUE(VTEncrypt::Encrypt("", "key").empty());
    // Empty input is a success with an empty value, not a missing one. The string form cannot show
    // that difference: it returns "" here and also for a wrong key.
    auto plain = VTEncrypt::Decrypt(VTBytes{}, "key");
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->empty());
    EXPECT_EQ(VTEncrypt::DecryptToString(VTBytes{}, "key"), "");
    EXPECT_EQ(VTEncrypt::EncryptToBase64String("", "key"), "");
}

TEST(XxteaFailure, AnotherKeyOrDamagedDataGivesNone) {
    const VTBytes cipher = VTEncrypt::Encrypt("Hello, Tesk!", "com.vantor.tesk");
    EXPECT_FALSE(VTEncrypt::Decrypt(cipher, "com.vantor.other").has_value());
    EXPECT_EQ(VTEncrypt::DecryptToString(cipher, "com.vantor.other"), "");
    VTBytes damaged = cipher;
    // Flips one bit. The cipher mixes the whole block, so the change spreads beyond the last word
    // and the recovered length no longer fits.
    damaged[damaged.size() - 1] ^= 0x40;
    EXPECT_FALSE(VTEncrypt::Decrypt(damaged, "com.vantor.tesk").has_value());
    // A lone word cannot hold both data and a length that fits.
    EXPECT_FALSE(VTEncrypt::Decrypt(VTBytes{1, 0, 0, 0}, "k").has_value());
}

TEST(XxteaFailure, ShortTailIsZeroPadded) {
    // The 3-byte case's 8 cipher bytes with a 9th byte: read as three words,
    // the last one 0x000000nn; whatever comes out, nothing reads past the end.
    VTBytes cipher = unhex("1299d05423328302");
    // With false no length word is added: bytes 1 to 4 pack into 0x04030201, lowest byte first,
    // and the fifth byte fills a word of its own.
    const auto words = VTEncrypt::ToUInt32Array(VTBytes{1, 2, 3, 4, 5}, false);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0x04030201, 0x00000005}));
    cipher.push_back(0x55);
    (void)VTEncrypt::Decrypt(cipher, "key");
    // With zero bytes added instead, the tail pads to the same words.
    VTBytes padded = unhex("1299d05423328302");
    // Makes 12 bytes, whose last word is 0x00000055, the same as for the 9-byte input. The results
    // are compared as optionals, so two failures also count as equal.
    padded.insert(padded.end(), {0x55, 0, 0, 0});
    EXPECT_EQ(VTEncrypt::Decrypt(cipher, "key"), VTEncrypt::Decrypt(padded, "key"));
}

TEST(XxteaBase64, RoundTripsAndRejectsBadText) {
    EXPECT_EQ(VTEncrypt::EncryptToBase64String("Hello, Tesk!", "com.vantor.tesk"),
              "wQCM1LEGQmZrre+SfwwUKg==");
    EXPECT_EQ(VTEncrypt::DecryptBase64StringToString("wQCM1LEGQmZrre+SfwwUKg==", "com.vantor.tesk"),
              "Hello, Tesk!");
    // One fault each: 23 characters, which is not a multiple of four; padding before the end; a
    // character outside the alphabet; and padding alone.
    for (const char* bad : {"wQCM1LEGQmZrre+SfwwUKg=", "wQ==CM1L", "wQCM*LEG", "="})
        EXPECT_FALSE(VTEncrypt::DecryptBase64String(bad, "com.vantor.tesk").has_value()) << bad;
    // Covers each tail length: one byte left over gives two padding signs, two give one, and a
    // full group of three gives none.
    struct {
        const char* plain;
        const char* encoded;
    } rfc[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
    for (auto& c : rfc) {
        EXPECT_EQ(VTEncrypt::ToBase64(bytes(c.plain)), c.encoded);
        EXPECT_EQ(VTEncrypt::FromBase64(c.encoded), bytes(c.plain));
    }
}

// ---- save files ---------------------------------------------------------------

class SaveDataTest : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with its own folder and a VTSaveData set up with
    // the same key.
    void SetUp() override {
        save.SetFolder(dir.path());
        save.Init("com.vantor.tesk");
    }
    // Declared before save, so it is destroyed after it and the folder outlives the object that
    // uses it.
    testkit::TempDir dir;
    VTSaveData save;
};

TEST_F(SaveDataTest, WritesTheCipherBytesAndReadsThemBack) {
    ASSERT_TRUE(save.WriteData("UserData.Tesk", "Hello, Tesk!"));
    EXPECT_TRUE(save.isExists("UserData.Tesk"));
    // The file is the raw cipher text, nothing around it.
    EXPECT_EQ(hex(bytes(readFile(dir.path() / "UserData.Tesk"))),
              "c1008cd4b10642666badef927f0c142a");
    EXPECT_EQ(save.ReadData("UserData.Tesk"), "Hello, Tesk!");
    // The new cipher text is 12 bytes against 16 before, so this also shows that no tail of the
    // old file stays behind.
    ASSERT_TRUE(save.WriteData("UserData.Tesk", "{\"a\":1}"));
    EXPECT_EQ(save.ReadData("UserData.Tesk"), "{\"a\":1}");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "UserData.Tesk.tmp"));
}

TEST_F(SaveDataTest, EmptyTextIsAnEmptyFile) {
    ASSERT_TRUE(save.WriteData("PmData.Tesk", ""));
    // Empty text gets no length word, so nothing at all is written, yet the file exists.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "PmData.Tesk"), 0u);
    EXPECT_EQ(save.ReadData("PmData.Tesk"), "");
}

TEST_F(SaveDataTest, MissingFileReadsEmptyAndStaysMissing) {
    EXPECT_FALSE(save.isExists("UserData.Tesk"));
    // A missing file, an empty save and an unreadable one all read as "". Only isExists tells the
    // first apart.
    EXPECT_EQ(save.ReadData("UserData.Tesk"), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "UserData.Tesk"));
}

TEST_F(SaveDataTest, WrongKeyOrDamageReadsEmpty) {
    ASSERT_TRUE(save.WriteData("UserData.Tesk", "{\"coins\":5}"));
    VTSaveData other;
    other.SetFolder(dir.path());
    other.Init("com.vantor.other");
    // Must exist before the read, whose message it is to catch.
    testkit::LogCapture log;
    EXPECT_EQ(other.ReadData("UserData.Tesk"), "");
    EXPECT_TRUE(log.contains("cannot be decrypted"));
    // The text is 24 bytes, a whole number of words, so its size alone does not give it away.
    dir.write("Garbage.Tesk", "not a cipher text at all");
    EXPECT_EQ(save.ReadData("Garbage.Tesk"), "");
}

// The process dies while a save is being written. Whatever it left behind,
// the previous save must still read back whole.
TEST_F(SaveDataTest, CrashDuringWriteKeepsThePreviousSave) {
    const std::string before = "{\"level\":3,\"coins\":120}";
    ASSERT_TRUE(save.WriteData("UserData.Tesk", before));
    const auto file = dir.path() / "UserData.Tesk";
    // One mebibyte, so that writing takes long enough for a kill to land in the middle.
    const std::string newText(1 << 20, 'n');

    // 1. Dies after writing half of the temporary file, before the rename.
    const pid_t partial = fork();
    ASSERT_GE(partial, 0);
    if (partial == 0) {
        const VTBytes cipher = VTEncrypt::Encrypt(newText, "com.vantor.tesk");
        FILE* f = std::fopen((file.string() + ".tmp").c_str(), "wb");
        if (f) std::fwrite(cipher.data(), 1, cipher.size() / 2, f);
        // _exit does not flush stdio buffers, so without this part of the data might never reach
        // the file.
        if (f) std::fflush(f);
        // Unlike exit, this runs no destructors or exit handlers, so the child cannot tear down
        // the fixture or report test results a second time.
        _exit(0);  // no rename, no clean-up
    }
    int status = 0;
    // Waits for the child to end, so the read below sees the file system as the child left it.
    waitpid(partial, &status, 0);
    EXPECT_EQ(save.ReadData("UserData.Tesk"), before);

    // 2. Killed at an arbitrary point of a large write: old or new, never torn.
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        save.WriteData("UserData.Tesk", newText);
        _exit(0);
    }
    // Wait until the child has started its temporary file, then kill it.
    const auto tmp = file.string() + ".tmp";
    bool reaped = false;
    for (int spins = 0; spins < 50'000'000 && !reaped; ++spins) {
        std::error_code ec;
        // On error file_size returns the largest value, which is above 0, so ec has to be checked
        // as well.
        if (std::filesystem::file_size(tmp, ec) > 0 && !ec) break;
        // WNOHANG returns 0 while the child runs and its pid once it has ended. A collected child
        // must not be killed or waited for again, since its pid may be reused.
        reaped = waitpid(killed, &status, WNOHANG) == killed;
    }
    if (!reaped) {
        // SIGKILL cannot be caught, so the child gets no chance to clean up.
        kill(killed, SIGKILL);
        waitpid(killed, &status, 0);
    }
    const std::string after = save.ReadData("UserData.Tesk");
    // Both results are right, as the kill may come before or after the new file takes the old
    // one's place. A mixture or an empty string is not.
    EXPECT_TRUE(after == before || after == newText)
        << "a torn save of " << after.size() << " bytes";

    // 3. The next write goes through and replaces the leftovers.
    ASSERT_TRUE(save.WriteData("UserData.Tesk", "{\"level\":4}"));
    EXPECT_EQ(save.ReadData("UserData.Tesk"), "{\"level\":4}");
}
