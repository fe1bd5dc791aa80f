/*
 * Pins down how lobby answers and relay records become text and lists, with literal input and no
 * connection. An answer begins with the id of its request and a bar; stripAnswerId compares and
 * removes that prefix, then parseLobbyList cuts the rest into records at "#" and fields at "|".
 * splitServerAddresses runs on a parsed list and moves a port out of the address. On the relay
 * path, relayRequestOf packs a request URL into one record, and TRelayAnswer joins the rows that
 * come back into text with the same id prefix, so the same two functions can read it.
 */
#include "net/lobby_answer.h"
#include "net/lobby_relay.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LobbyAnswer, IdCheckStripsOnlyItsOwnId) {
    struct Case {
        const char* answer;
        int id;
        // Refusal is kept apart from an empty answer: "1|" for id 1 gives an empty text, while ""
        // for id 4 gives no value.
        const char* stripped; // nullptr: refused
    };
    // The bar may be the ninth character at the latest: "00000005|y" has it there and passes as id
    // 5, "123456789|x" has it tenth and is refused.
    const Case cases[] = {
        {"5|OK", 5, "OK"},
        {"1|", 1, ""},
        {"3|a|1#", 2, nullptr},      // another request's answer
        {"123456789|x", 5, nullptr}, // no "|" within nine characters
        {"abc|x", 5, nullptr},       // prefix not a number
        {"12|text|more", 12, "text|more"},
        {"7", 7, ""}, // ends before nine characters
        {"", 4, nullptr},
        {"00000005|y", 5, "y"},
    };
    for (const Case& c : cases) {
        auto got = stripAnswerId(c.answer, c.id);
        if (c.stripped) {
            ASSERT_TRUE(got.has_value()) << c.answer;
            EXPECT_EQ(*got, c.stripped) << c.answer;
        } else {
            EXPECT_FALSE(got.has_value()) << c.answer;
        }
    }
    EXPECT_EQ(answerPrefix("3|a|1#"), "3");
    EXPECT_EQ(answerPrefix("123456789|x"), "");
}

TEST(LobbyAnswer, ParseListReadsFieldsCutsAndEmptyNumbers) {
    TLobbyList list;
    // The second record leaves num1 and num3 empty, which read as 0, and its long texts are cut
    // from 90 to 82 and from 20 to 18 characters. Fields after text3 are skipped, and the last
    // record may stop after its first field.
    parseLobbyList(list,
                   "alpha|1|30|8003|Main lobby#b||2||" + std::string(90, 'n') + "|" + std::string(20, 't') +
                       "|skipped|also#c#",
                   77);
    ASSERT_TRUE(list.valid);
    ASSERT_EQ(list.count, 3);
    const TLobbyEntry& a = list.entries[0];
    EXPECT_EQ(a.text1, "alpha");
    EXPECT_EQ(a.num1, 1);
    EXPECT_EQ(a.num2, 30);
    EXPECT_EQ(a.num3, 8003);
    EXPECT_EQ(a.num3Listed, 8003);
    EXPECT_EQ(a.text2, "Main lobby");
    const TLobbyEntry& b = list.entries[1];
    EXPECT_EQ(b.num1, 0);
    EXPECT_EQ(b.num2, 2);
    EXPECT_EQ(b.text2.size(), 82u);
    EXPECT_EQ(b.text3.size(), 18u);
    EXPECT_EQ(list.entries[2].text1, "c");
    EXPECT_EQ(list.loadedTick, 77u);
}

TEST(LobbyAnswer, ParseListEdgeCases) {
    TLobbyList list;
    // One bad number, the "x" of the second record, voids the whole list, including the good
    // record before it. An empty text is a valid list of no entries, so callers must look at valid
    // and not at count alone.
    parseLobbyList(list, "a|1#b|x|1#", 5);
    EXPECT_FALSE(list.valid);
    EXPECT_EQ(list.count, 0);

    parseLobbyList(list, "", 6);
    EXPECT_TRUE(list.valid);
    EXPECT_EQ(list.count, 0);

    std::string many;
    // The names run from h0 to h201; 201 entries fit, so h200 at index 200 is the last kept and
    // h201 is dropped without making the list invalid.
    for (int i = 0; i < 202; ++i) many += "h" + std::to_string(i) + "|1|2|3|n#";
    parseLobbyList(list, many, 7);
    EXPECT_TRUE(list.valid);
    EXPECT_EQ(list.count, 201);
    EXPECT_EQ(list.entries[200].text1, "h200");

    // Control characters are removed, not replaced, so the letters on both sides close up.
    parseLobbyList(list, "ro\x01om\x1b|1|2|3|te\rxt#", 8);
    EXPECT_EQ(list.entries[0].text1, "room");
    EXPECT_EQ(list.entries[0].text2, "text");
}

TEST(LobbyAnswer, ServerAddressesTakeTheirOwnPort) {
    TLobbyList list;
    // A port in the address replaces num3 but leaves num3Listed alone: alpha ends with 4000 and
    // still has the last digit 2 of its listed 8002. An address that is a full URL keeps its
    // colons.
    parseLobbyList(list, "alpha:4000|1|20|8002|A#beta|2|20|8001|B#http://x:9/s.php|1|1|8005|C#", 0);
    splitServerAddresses(list);
    EXPECT_EQ(list.entries[0].text1, "alpha");
    EXPECT_EQ(list.entries[0].num3, 4000);
    EXPECT_EQ(list.entries[0].num3Listed % 10, 2);
    EXPECT_EQ(list.entries[1].num3, 8001);
    EXPECT_EQ(list.entries[1].num3Listed % 10, 1);
    EXPECT_EQ(list.entries[2].text1, "http://x:9/s.php");

    parseLobbyList(list, "a:x|1|1|1|A#b:5|1|1|1|B#", 0);
    splitServerAddresses(list);
    EXPECT_EQ(list.entries[0].text1, "a:x");
    EXPECT_EQ(list.entries[1].text1, "b:5"); // the bad port ends the step
}

TEST(LobbyAnswer, OwnAddressMustLookDotted) {
    EXPECT_TRUE(looksLikeOwnAddress("192.168.10.20"));
    EXPECT_TRUE(looksLikeOwnAddress("1.2.3.4"));
    EXPECT_FALSE(looksLikeOwnAddress("10.1.2"));
    EXPECT_FALSE(looksLikeOwnAddress("10.1.2.a"));
    EXPECT_FALSE(looksLikeOwnAddress(""));
    EXPECT_FALSE(looksLikeOwnAddress(std::string(33, '1')));
}

TEST(LobbyRelay, RequestRecordOfAUrl) {
    TNetzMsg m = relayRequestOf("alpha?ACTION=GET_GAMELIST&PARAM1=7&LOCAL=2", false);
    EXPECT_EQ(m.subType, 3);
    EXPECT_EQ(m.text.str(), "7");
    EXPECT_EQ(msgByte(m, 11), 2);
    EXPECT_EQ(m.magic1, kMagic1);
    EXPECT_EQ(m.magic2, kMagic2);
    EXPECT_EQ(m.tag.str(), "<empty>");
    // With the flag set, the text holds the address before the "?" instead of PARAM1.
    EXPECT_EQ(relayRequestOf("alpha?ACTION=GET_GAMELIST&PARAM1=7", true).text.str(), "alpha");

    // LOCAL counts only as a single digit; "12" and "a" both leave the byte at 0.
    EXPECT_EQ(msgByte(relayRequestOf("a?action=get_roomlist&LOCAL=12", false), 11), 0);
    EXPECT_EQ(msgByte(relayRequestOf("a?action=get_roomlist&local=a", false), 11), 0);
    EXPECT_EQ(relayRequestOf("a?action=get_roomlist&local=3", false).subType, 2);
    EXPECT_EQ(relayRequestOf("a?ACTION=DANCE", false).subType, 0);
    // Only six pairs are read: a seventh PARAM1 is not seen.
    EXPECT_EQ(relayRequestOf("a?k1=1&k2=2&k3=3&k4=4&k5=5&ACTION=CREATE&PARAM1=9", false).text.str(), "");
}

// Builds a relay row with both marks set and the remaining bytes zero. In the END row, sub becomes
// the id in front of the answer text.
TNetzMsg row(const std::string& text, std::int32_t int1 = 0, const std::string& tag = "", std::uint8_t sub = 0) {
    TNetzMsg m;
    std::memset(&m, 0, sizeof m);
    m.magic1 = kMagic1;
    m.magic2 = kMagic2;
    m.text = text;
    m.tag = tag;
    m.int1 = int1;
    m.subType = sub;
    return m;
}

TEST(LobbyRelay, RowsBecomeTheAnswerText) {
    TRelayAnswer answer;
    EXPECT_FALSE(answer.take(row("a|1|2|3|x|")));
    EXPECT_FALSE(answer.take(row("b|4|5|6|y|")));
    EXPECT_TRUE(answer.take(row("END", 0, "", 3)));
    // "#" stands only between rows, so no separator follows the last one.
    EXPECT_EQ(answer.text(), "3|a|1|2|3|x|#b|4|5|6|y|");

    TRelayAnswer longRow;
    // With int1 at 80, more than the 64 characters in text, the tag is appended as the
    // continuation. The END row's 255 is read as a signed byte, hence the prefix -1.
    longRow.take(row(std::string(64, 'g'), 80, "tail"));
    longRow.take(row("END", 0, "", 255));
    EXPECT_EQ(longRow.text(), "-1|" + std::string(64, 'g') + "tail");

    TRelayAnswer many;
    for (int i = 0; i < 102; ++i) many.take(row("r" + std::to_string(i)));
    many.take(row("END", 0, "", 3));
    std::string text = many.text();
    EXPECT_NE(text.find("r100"), std::string::npos);
    EXPECT_EQ(text.find("r101"), std::string::npos);
}

} // namespace
