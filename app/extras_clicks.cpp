#include "app/extras_clicks.h"

#include "app/extras_dialogs.h"
#include "app/field_prompts.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/help_viewer.h"
#include "app/menu_clicks.h"
#include "app/menu_dialogs.h"
#include "app/score_and_saves.h"
#include "app/tutorial.h"
#include "engine/game_object.h"
#include "engine/records/save_name.h"
#include "engine/texts/dialog_ids.h"

namespace {

constexpr int kBack = 2;                 // element 2 of every dialog here
constexpr int kResetQuestion = 1;        // message 1: reset the highscores?
constexpr int kYes = 6;                  // a message box's "Ja"
constexpr float kCreditsStart = -183.0f; // the credits' scroll offset when they open: the heading enters at the bottom

} // namespace

void optionsMenuClick(Tglapp& form, int e) {
    if (e == kBack) form.HideDialog(optionendi);
    if (e == i_om_grafik) form.call_tlmgrafik();
    if (e == i_om_sound) form.call_tlmsound();
    if (e == i_om_einstellungen) {
        // The display time is not offered: its place shows the speed after folding.
        form.SetVisible(einstellungendi, i_st_anzeige - 1, 0);
        form.SetVisible(einstellungendi, i_st_anzeige, 0);
        form.VsbChilds(einstellungendi, i_st_anzeige, 0);
        form.CallDialog(einstellungendi);
    }
}

namespace {

// The chapter shown for a line of the help index: that line's chapter, or for a heading the
// next chapter with text.
const THelpChapter* indexedChapter(const THelpContainer& help, int line) {
    int shown = 0;
    for (std::size_t i = 1; i < help.chapters.size(); ++i) {
        if (help.chapters[i].level <= 2) ++shown;
        if (shown < line) continue;
        if (help.chapters[i].level == 0) return &help.chapters[i];
    }
    return nullptr;
}

} // namespace

void helpClick(Tglapp& form, int e) {
    const int d = hilfedi;
    if (e == kBack) {
        form.HideDialog(d);
        if (form.active != spielmenuedi && spielstatus == 1 && gs.turnier) form.ShowDialog(pokerpanel2di);
        return;
    }
    if (e == i_hi_kopf2) form.SetPageIndex(d, i_hi_seiten1, 2);
    if (e == i_hi_kopf1) form.SetPageIndex(d, i_hi_seiten1, 1);
    if (e == i_hi_neuesuche) form.SetPageIndex(d, i_hi_seiten2, 1);
    if (!hc) return;
    if (e == i_hi_suchen) {
        searchHelp(form, *hc, typedText(form, d, i_hi_suchbegriff));
        if (form.ElementRecord(d, i_hi_treffer).stringcount > 1) form.SetPageIndex(d, i_hi_seiten2, 2);
    }
    if (e == i_hi_treffer) {
        const int line = form.ElementRecord(d, i_hi_treffer).SelIndex;
        if (line < 1 || line > static_cast<int>(hc->hits.size())) return;
        const THelpIndex& hit = hc->hits[static_cast<std::size_t>(line - 1)];
        const THelpChapter& c = hc->chapters[static_cast<std::size_t>(hit.chapter)];
        writehelptext(form, c.group, c.title, hit.word, c.text);
    }
    if (e == i_hi_inhalt) {
        if (const THelpChapter* c = indexedChapter(*hc, form.ElementRecord(d, i_hi_inhalt).SelIndex))
            writehelptext(form, c->group, c->title, "", c->text);
    }
}

void highscoresClick(Tglapp& form, int e) {
    if (e == kBack) form.HideDialog(bestenlistedi);
    if (e == i_bl_loeschen && form.msgboxi(kResetQuestion) == kYes) {
        cg.ResetHighscores();
        buildhighscore(form);
    }
}

void loadDialogClick(Tglapp& form, int e) {
    if (e == kBack) form.HideDialog(ladendi);
    if (e != i_la_ok) return;
    const int line = form.ElementRecord(ladendi, i_la_liste).SelIndex;
    if (line < 1 || line > form.ElementRecord(ladendi, i_la_liste).stringcount) return;
    std::string path;
    if (!savedGamePath(form.GetLine(ladendi, i_la_liste, line), path)) return;
    // A damaged or incomplete saved game is refused whole; the running state stays as it was.
    if (!cg.LoadGame(path)) return form.AppendErrorLog(path + ": damaged or incomplete, not loaded");
    spielstatus = 1;
    cg.RefreshAfterLoad();
    form.InvsbDialog(ladendi);
}

void extrasMenuClick(Tglapp& form, int e) {
    if (e == kBack) form.HideDialog(extrasdi);
    if (e == i_ex_hilfe) showinnerhelp(form);
    if (e == i_ex_mitwirkende) {
        form.ElementRecord(creditsdi, i_mw_liste).scrollpos = kCreditsStart;
        form.CallDialog(creditsdi);
    }
    if (e == i_ex_bestenliste) {
        buildhighscore(form);
        form.CallDialog(bestenlistedi);
    }
    if (e == i_ex_tutorial) {
        form.HideDialog(extrasdi);
        form.CallDialog(tutorialdi);
        form.kcon = false;
    }
}

void lessonMenuClick(Tglapp& form, int e) {
    if (e == kBack) form.HideDialog(tutorialdi);
    // Each lesson's first step; lessons III and IV begin at the text before it, restored from
    // its snapshot, lesson III without showing that text. Without the snapshot the lesson
    // begins at its first step over the tutorial's new game.
    struct TLesson {
        const std::int32_t* element;
        int skip, step;
        bool fromSnapshot;
    };
    const TLesson lessons[] = {{&i_tm_lektion1, 0, 0, false},
                               {&i_tm_lektion2, 0, 1, false},
                               {&i_tm_lektion3, 1, 79, true},
                               {&i_tm_lektion4, 0, 162, true}};
    for (const TLesson& lesson : lessons) {
        if (e != *lesson.element) continue;
        form.HideDialog(tutorialdi);
        tutSkip = lesson.skip;
        if (!tutStart(form)) return;
        tutCurrent = lesson.step;
        if (lesson.fromSnapshot && !tutStepBack(form)) {
            tutSkip = 0;
            tutCurrent = lesson.step - 1;
            tutAdvance(form, false);
        }
    }
}

void creditsClick(Tglapp& form, int e) {
    if (e == kBack) form.HideDialog(creditsdi);
}
