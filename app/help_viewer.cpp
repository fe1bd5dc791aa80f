/*
 * Turns a help text file into numbered chapters and lays them out as lines in the help dialog.
 * LoadTopic cuts the file into fields and fills the chapter list, from which the index and the
 * search build their lists. Both paths end on a page: the index writes the first text chapter
 * itself, while a search selects its best hit and raises a click on the hit list. The page writer
 * wraps the text first and marks the search word afterwards, because the marks go by finished
 * lines. One container serves the dialog, another the in-game help panel.
 */
#include "app/help_viewer.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/text_filter.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/name_tables.h"
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// Holds place 0 of the chapter list, so real chapters count from 1 and GetChapter has something to
// return for an unknown number.
const THelpChapter kDummy{0, "0", "0", 0, {}};

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The "#"-separated fields of a help file, each through the text filter.
class TFields {
public:
    // Keeps a reference, so the text must outlive this object; LoadTopic holds it in a local for
    // that.
    explicit TFields(const std::string& text) : text_(text) {}
    bool more() const { return at_ < text_.size(); }
    std::string next() {
        // Without a further "#" find gives npos, which min turns into the end of the text. In
        // "a#b" the fields are "a" and "b"; afterwards at_ is 4, past the size of 3, and more() is
        // false.
        const std::size_t end = std::min(text_.find('#', at_), text_.size());
        std::string field;
        filtertext(text_.substr(at_, end - at_), field);
        at_ = end + 1;
        return field;
    }

private:
    const std::string& text_;
    std::size_t at_ = 0;
};

// A chapter head: "!" marks, then a number; false when no number follows.
bool readHead(const std::string& head, int& level, int& number) {
    // The count of marks is the place of the first other character: "!!12" gives level 2 and
    // number 12. An empty head or one of marks alone gives npos, which becomes -1 here.
    level = static_cast<int>(head.find_first_not_of('!'));
    if (level < 0) return false;
    const char* first = head.data() + level;
    const char* last = head.data() + head.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The number must reach the end of the head, so "12a" is refused.
    return error == std::errc() && end == last;
}

} // namespace

void THelpContainer::LoadTopic(Tglapp& form, const std::string& name) {
    // Set before the file is read, so after a failed read Reload tries this topic again, not the
    // one whose chapters are still held.
    topic = name;
    const std::string path = form.workdir + "\\data\\help\\" + name + "_" + form.local + ".txt";
    // The flag is not reset, so a container logs its first trouble and stays silent about later
    // ones.
    auto report = [&](const std::string& what) {
        if (!reported_) form.AppendErrorLog(path + ": " + what);
        reported_ = true;
    };
    const auto text = plat::readFile(path);
    if (!text) return report("cannot be read; the help keeps what it had");
    TFields fields(*text);
    // The first field is the introduction; after it come groups of three: head, title, text.
    intro = fields.next();
    chapters.assign(1, kDummy);
    index.clear();
    std::string group;
    while (fields.more()) {
        // The dummy is counted in the size, so the limit lets in 100 real chapters and ends the
        // reading at the 101st.
        if (static_cast<int>(chapters.size()) > kMaxChapters)
            return report("more than " + std::to_string(kMaxChapters) + " chapters; the rest is not read");
        THelpChapter c;
        if (!readHead(fields.next(), c.level, c.number))
            return report("a chapter head is no number; the chapters before it are kept");
        c.title = fields.next();
        // A heading or sub-heading is its own group, and the text chapters after it inherit its
        // title until the next one.
        if (c.level > 0) group = c.title;
        c.group = group;
        c.text = fields.next();
        // Made before the chapter is moved away below. It carries the number from the file,
        // whereas Find stores the place in the list.
        index.push_back({c.title, {}, c.number, 0});
        chapters.push_back(std::move(c));
    }
}

// Builds the path anew, so a changed language takes effect; does nothing before a first topic was
// set.
void THelpContainer::Reload(Tglapp& form) {
    if (!topic.empty()) LoadTopic(form, topic);
}

// With duplicate numbers the first chapter wins. The reference into the list is good only until
// the next load.
const THelpChapter& THelpContainer::GetChapter(int number) const {
    for (std::size_t i = 1; i < chapters.size(); ++i)
        if (chapters[i].number == number) return chapters[i];
    return chapters.empty() ? kDummy : chapters[0];
}

std::vector<THelpIndex> THelpContainer::Find(const std::string& word) const {
    std::vector<THelpIndex> found;
    for (std::size_t i = 1; i < chapters.size(); ++i) {
        const THelpChapter& c = chapters[i];
        if (c.level != 0) continue;
        const int n = countOccurrences(word, c.title) + countOccurrences(word, c.text);
        if (n > 0) found.push_back({c.title + " (" + std::to_string(n) + ")", word, static_cast<int>(i), n});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const THelpIndex& a, const THelpIndex& b) { return a.hits > b.hits; });
    return found;
}

void showHelpIndex(Tglapp& form, const THelpContainer& help) {
    const int d = hilfedi;
    form.SetCreateIn(d);
    form.DelStrings(d, i_hi_inhalt, 1);
    form.DelStrings(d, i_hi_text, 1);
    const THelpChapter* first = nullptr;
    for (std::size_t i = 1; i < help.chapters.size(); ++i) {
        const THelpChapter& c = help.chapters[i];
        // The indent shows the depth. A chapter with three or more marks gets no line at all.
        if (c.level == 2) form.AddString(i_hi_inhalt, c.title, 0);
        if (c.level == 1) form.AddString(i_hi_inhalt, "   " + c.title, 0);
        if (c.level == 0) form.AddString(i_hi_inhalt, "      " + c.title, 0);
        if (c.level == 0 && !first) first = &c;
    }
    if (first) writehelptext(form, first->group, first->title, "", first->text);
}

void searchHelp(Tglapp& form, THelpContainer& help, const std::string& word) {
    help.hits = help.Find(word);
    form.SetCreateIn(hilfedi);
    form.DelStrings(hilfedi, i_hi_treffer, 1);
    for (const THelpIndex& hit : help.hits) form.AddString(i_hi_treffer, hit.display, 0);
    if (help.hits.empty()) {
        writehelptext(form, form.frag("f_keinethemen"), "", "", "");
        return;
    }
    // Selected before the click is raised, so that whoever handles it finds the best hit chosen.
    form.ElementRecord(hilfedi, i_hi_treffer).SelIndex = 1;
    form.CreateClickEvent(hilfedi, i_hi_treffer);
}

void writehelptext(Tglapp& form, const std::string& heading, const std::string& title, const std::string& word,
                   const std::string& text) {
    const int d = hilfedi, e = i_hi_text;
    form.SetCreateIn(d);
    form.DelStrings(d, e, 1);
    form.AddString(e, "^  " + heading + (title.empty() ? "" : ": " + title), 0);
    const int limit = form.ElementRecord(d, e).width - 20;
    std::vector<std::string> lines;
    std::string line, lastWord;
    // One leading carriage return is skipped, or the page would begin with an empty line.
    const std::size_t start = !text.empty() && text[0] == '\r' ? 1 : 0;
    // Words are gathered until a space or carriage return. A line leaves the loop only at a wrap
    // or a carriage return, so the text must end in one for its last line to appear.
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\r') {
            line += c;
            lastWord += c;
            continue;
        }
        // The width is tested once a word is complete. If "the quick brown" is too wide, the first
        // 10 characters go out and "brown" starts the next line. A single word wider than the
        // limit has nothing before it and stays whole.
        if (form.charwidth(line) * 11.5 >= limit && line.size() > lastWord.size()) {
            lines.push_back(" " + line.substr(0, line.size() - lastWord.size()));
            line = lastWord;
        }
        if (c == '\r') {
            lines.push_back(" " + line);
            line.clear();
        } else {
            line += ' ';
        }
        lastWord.clear();
    }
    lines.push_back(" ");
    for (const std::string& l : lines) form.AddString(e, l, 0);

    TTLMElement& list = form.ElementRecord(d, e);
    if (word.empty()) {
        list.TopIndex = 0;
        return;
    }
    // Hits are marked in the second column: a "#" for each character of the word, one place
    // before it, as the painter underlines the characters after the glyph at a "#".
    const std::string needle = upper(word);
    const int count = list.stringcount;
    int firstHit = count;
    // Drops the leading character each line was given, which also puts the marks one place before
    // their letters. Lines outside the list count as empty.
    auto body = [&](int n) { return n >= 1 && n <= count ? form.GetLine(d, e, n).substr(1) : std::string(); };
    for (int i = 1; i <= count; ++i) {
        // The neighbours are joined on so that a phrase broken by the wrap is found: with "big "
        // ending one line and "blind" starting the next, each line gets its own part of the marks.
        const std::string before = body(i - 1), own = body(i), join = before + own + body(i + 1);
        std::string marked = upper(join);
        bool hit = false;
        for (std::size_t at = marked.find(needle); at != std::string::npos; at = marked.find(needle, at + 1)) {
            hit = true;
            std::fill(marked.begin() + static_cast<long>(at), marked.begin() + static_cast<long>(at + needle.size()),
                      '#');
        }
        if (hit) firstHit = std::min(firstHit, i - 2);
        form.AddString(e, marked.substr(before.size(), own.size()), i);
    }
    form.SetHighlight(d, e, word);
    list.TopIndex = static_cast<std::int16_t>(std::max(0, std::min(firstHit, count)));
}

// The container is made once and kept, but the file is read at each call, so the current language
// and filter apply.
void buildhelp(Tglapp& form) {
    if (!hc) hc = std::make_unique<THelpContainer>();
    hc->LoadTopic(form, std::string(spielthemen[kPokerKind]));
    showHelpIndex(form, *hc);
    form.SetPageIndex(hilfedi, i_hi_seiten1, 1);
    form.SetPageIndex(hilfedi, i_hi_seiten2, 1);
}

void showinnerhelp(Tglapp& form) {
    buildhelp(form);
    form.CallDialog(hilfedi);
}

void bildrebuild(Tglapp& form) {
    // Without an in-game help the seat labels are left alone too.
    if (!ihc) return;
    ihc->Reload(form);
    if (form.DialogRecord(helppaneldi).visible)
        form.SetCaption(helppaneldi, i_hp_text, ihc->GetChapter(gs.hilfekapitel).text);
    for (int seat = 1; seat <= seatCount; ++seat) {
        const int label = ipanel.statusLabels[seat];
        if (label == 0) continue;
        std::string filtered;
        filtertext(form.GetCaption(ipanel.dialog, label), filtered);
        form.SetCaption(ipanel.dialog, label, filtered);
    }
}
