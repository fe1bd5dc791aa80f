/*
 * Turns a raw text into the wording the player reads by running ordered lists of word replacements
 * over a copy of it, and counts words regardless of case. filtertext chooses the lists, and
 * replaceAll hands their pairs one by one to replaceWord, so a pair also works on what the pairs
 * before it have written. The order inside a list is therefore part of its meaning.
 */
#include "app/text_filter.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "platform/cp1252.h"

#include <cctype>
#include <utility>

namespace {

using TReplacements = std::initializer_list<std::pair<std::string_view, std::string_view>>;

std::string upper(std::string text) {
    // The cast matters for cp1252 umlauts: as plain char they can be negative, and toupper is
    // undefined for such values.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void replaceAll(TReplacements pairs, std::string& text) {
    for (const auto& [from, to] : pairs) replaceWord(std::string(from), std::string(to), text);
}

constexpr auto kErhoehen = plat::cp("Erhöhen");
constexpr auto kStrasse = plat::cp("Straße");
constexpr auto kHoechste = plat::cp("Höchste Karte");
constexpr auto kHoechsteBracket = plat::cp("(Höchste Karte)");

} // namespace

void replaceWord(const std::string& from, const std::string& to, std::string& text) {
    if (from.empty() || to.find(from) != std::string::npos) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from)) {
        std::size_t length = from.size();
        // Example: in "@calln" the match of five characters grows to six, giving "Mitgehen"
        // instead of "Mitgehenn". The size test covers a match at the very end of the text.
        if (at + length < text.size() && text[at + length] == 'n') ++length;
        text.replace(at, length, to);
    }
}

int countOccurrences(const std::string& word, const std::string& text) {
    if (word.empty()) return 0;
    const std::string w = upper(word), t = upper(text);
    int count = 0;
    // Example: "ab" in "abab" counts once, because after the match at 0 the search resumes at 3.
    for (std::size_t at = t.find(w); at != std::string::npos; at = t.find(w, at + w.size() + 1)) ++count;
    return count;
}

void filtertext(const std::string& text, std::string& result) {
    result = text;
    // Other game kinds get the text back as an unchanged copy.
    if (cg.spielart != kPokerKind) return;
    replaceAll({{"Kreuz ", "\x98 "},
                {"Pik ", "\x99 "},
                {"Herz ", "\x9a "},
                {"Karo ", "\x9b "},
                {"Kreuz,", "\x98,"},
                {"Pik,", "\x99,"},
                {"Herz,", "\x9a,"},
                {"Karo.", "\x9b."}},
               result);
    if (!pk_useGermanTerms()) {
        // Longer keys must stand before the keys they contain: with "@call" first, "@call2" would
        // end as "Mitgehen2", and with "Pair" first, "Two Pairs" would never match. The bracketed
        // pairs come last to undo the translation inside brackets: "(Pair)" becomes "(Paar)" and
        // then "(Pair)" again.
        replaceAll({{"@call2", "Call"},
                    {"@fold2", "Fold"},
                    {"@raise2", "Raise"},
                    {"@bet2", "Bet"},
                    {"@check2", "Check"},
                    {"@allin2", "All-In"},
                    {"@call", "Mitgehen"},
                    {"@fold", "Passen"},
                    {"@raise", kErhoehen.view()},
                    {"@bet", "Setzen"},
                    {"@check", "Weiter"},
                    {"@allin", "Alles setzen"},
                    {"@straight2", "Straight"},
                    {"@straight", kStrasse.view()},
                    {"Two Pairs", "Zwei Paare"},
                    {"Pair", "Paar"},
                    {"Four Of A Kind", "Poker"},
                    {"Three Of A Kind", "Drilling"},
                    {"High Card", kHoechste.view()},
                    {"(Zwei Paare)", "(Two Pairs)"},
                    {"(Paar)", "(Pair)"},
                    {"(Poker)", "(Four Of A Kind)"},
                    {"(Drilling)", "(Three Of A Kind)"},
                    {kHoechsteBracket.view(), "(High Card)"}},
                   result);
    } else {
        // Here too the placeholders ending in 2 must come before their shorter forms.
        replaceAll({{"@straight2", kStrasse.view()},
                    {"@straight", "Straight"},
                    {"@call2", "Mitgehen"},
                    {"@fold2", "Passen"},
                    {"@raise2", kErhoehen.view()},
                    {"@bet2", "Setzen"},
                    {"@check2", "Weiter"},
                    {"@allin2", "Alles setzen"},
                    {"@call", "Call"},
                    {"@fold", "Fold"},
                    {"@raise", "Raise"},
                    {"@bet", "Bet"},
                    {"@check", "Check"},
                    {"@allin", "All-In"}},
                   result);
    }
}
