// Every global of the application, defined here once; each header that declares one says what
// it holds. Beside each group: when it is cleared.
#include "app/extras_dialogs.h"
#include "app/frame_step.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/graphics_test_panel.h"
#include "app/help_viewer.h"
#include "app/hook_keys.h"
#include "app/hook_routing.h"
#include "app/ingame_clicks.h"
#include "app/ingame_panels.h"
#include "app/menu_dialogs.h"
#include "app/net_clicks.h"
#include "app/net_dialogs.h"
#include "app/net_setup.h"
#include "app/table_environment.h"
#include "app/trace_panel.h"
#include "app/tutorial.h"

// [SECTION] Dialog, element and texture ids: set once as the start-up builds the dialogs
// (createGameDialogs); never cleared. 0 names none.
std::int32_t optionen0di = 0, fpspaneldi = 0, hauptmenuedi = 0, bestenlistedi = 0, einstellungendi = 0, spielerdi = 0,
             optionendi = 0, startmenuedi = 0, infopaneldi = 0, turnierdi = 0, einzelspieldi = 0, turniermenuedi = 0,
             netzmenuedi = 0, speicherndi = 0, ladendi = 0, spielstartendi = 0, sortierdi = 0, clusterpaneldi = 0,
             netzlobbydi = 0, teilnehmendi = 0, netzspieledi = 0, internetdi = 0, internetlobbydi = 0, einleitendi = 0,
             tutorialdi = 0, extrasdi = 0;
plat::CArray<std::int32_t, 0, 7> neuesspieldi{};
std::int32_t i_ig_weiter = 0;
std::int32_t i_ig_ja = 0, i_ig_nein = 0;
plat::CArray<std::int32_t, 1, 3> i_ig_wahl{};
std::int32_t i_ig_kreuz = 0, i_ig_pik = 0, i_ig_herz = 0, i_ig_karo = 0;
std::int32_t i_ig_frage = 0, i_ig_keinspiel = 0, i_ig_grand = 0, i_ig_null = 0;
plat::CArray<std::int32_t, 1, 4> i_ig_trumpf{};
plat::CArray<std::int32_t, 1, 5> i_ig_zahl{};
plat::CArray<std::int32_t, 1, 6> i_ig_reihe{};
plat::CArray<std::int32_t, 1, 4> i_ig_pfeil{};
std::int32_t i_ig_text = 0;
std::int32_t firstpaneldi = 0;
std::int32_t i_fp_hilfe = 0, i_fp_chat = 0, i_fp_anzeige = 0;
std::int32_t i_hp_text = 0, i_hp_close = 0;
std::int32_t i_nl_spielername = 0, i_nl_geschlecht = 0, i_nl_maxspieler = 0, i_nl_nachricht = 0;
std::int32_t i_st_tisch = 0, i_st_karten = 0, i_st_tempo = 0, i_st_austeilen = 0, i_st_sprache = 0, i_st_chipanim = 0;
std::int32_t i_el_name = 0, i_el_geschlecht = 0, i_il_liste = 0;
std::int32_t ti_logo1 = 0, ti_logo2 = 0, ti_logo3 = 0, ti_hltische = 0, ti_hlkarten = 0;
std::int32_t i_sm_starten = 0, i_sm_laden = 0, i_sm_optionen = 0, i_sm_extras = 0, i_sm_titel = 0, i_sm_beenden = 0;
std::int32_t i_hm_zurueck = 0, i_hm_starten = 0, i_hm_laden = 0, i_hm_optionen = 0, i_hm_extras = 0;
std::int32_t i_ss_einzelspiel = 0;
std::int32_t i_es_starten = 0, i_es_regeln = 0, i_es_spieler = 0;
std::int32_t i_ns_name = 0, i_ns_geschlecht = 0, i_ns_anzahl = 0, i_ns_staerke = 0, i_ns_einsatz = 0, i_ns_blinds = 0,
             i_ns_steigen = 0, i_ns_variante = 0, i_ns_waehrung = 0;
std::int32_t i_nt_starten = 0, i_nt_name = 0, i_nt_geschlecht = 0, i_nt_anzahl = 0, i_nt_staerke = 0, i_nt_variante = 0,
             i_nt_waehrung = 0;
plat::CArray<std::int32_t, 1, 8> i_sp_name{}, i_sp_staerke{}, i_sp_stimme{};
std::int32_t i_gm_beenden = 0, i_gm_speichern = 0, i_gm_optionen = 0, i_gm_hilfe = 0, i_gm_spielstand = 0;
std::int32_t i_om_grafik = 0, i_om_sound = 0, i_om_einstellungen = 0;
std::int32_t i_ex_tutorial = 0, i_ex_hilfe = 0, i_ex_bestenliste = 0, i_ex_mitwirkende = 0;
std::int32_t i_st_englisch = 0, i_st_englisch2 = 0, i_st_kurz = 0, i_st_kurz2 = 0, i_st_anzeige = 0, i_st_passen = 0,
             i_st_passen2 = 0;
std::int16_t i_hi_kopf1 = 0, i_hi_kopf2 = 0;
std::int32_t i_hi_inhalt = 0, i_hi_suchbegriff = 0, i_hi_suchen = 0, i_hi_neuesuche = 0, i_hi_treffer = 0,
             i_hi_seiten1 = 0, i_hi_seiten2 = 0, i_hi_text = 0;
std::int32_t i_bl_titel = 0, i_bl_liste = 0, i_bl_liste1 = 0, i_bl_liste2 = 0, i_bl_liste3 = 0, i_bl_loeschen = 0;
std::int32_t i_sp_liste = 0, i_sp_datei = 0, i_sp_ok = 0, i_la_liste = 0, i_la_ok = 0;
std::int32_t i_tu_text = 0, i_tu_weiter = 0, i_tu_zurueck = 0, i_tm_lektion1 = 0, i_tm_lektion2 = 0, i_tm_lektion3 = 0,
             i_tm_lektion4 = 0;
std::int32_t i_mw_titel = 0, i_mw_liste = 0, i_mw_logo1 = 0, i_mw_logo2 = 0, i_mw_logo3 = 0;
plat::CArray<std::int32_t, 1, 2> i_ip_a{};
plat::CArray<std::int32_t, 1, 5> i_ip_b{};
plat::CArray<std::int32_t, 1, 3> i_ip_c{};
plat::CArray<std::int32_t, 0, 10> i_ip_text1{}, i_ip_text2{}, i_ip_label{};
plat::CArray<std::int32_t, 0, 26> i_ip_seat{};
std::int32_t i_ip_marker = 0, i_ip_status = 0;
std::int32_t i_tp_text = 0, i_bp_weiter = 0, i_pp_text = 0, i_so_oben = 0, i_so_unten = 0;
std::int32_t i_cp_status = 0, i_cp_in = 0, i_cp_brain = 0, i_cp_on = 0, i_cp_off = 0, i_cp_reset = 0, i_cp_pon = 0,
             i_cp_poff = 0, i_cp_save = 0;
std::int32_t i_nm_einleiten = 0, i_nm_teilnehmen = 0;
std::int32_t i_nl_abbruch = 0, i_nl_start = 0, i_nl_einsatz = 0, i_nl_blinds = 0, i_nl_steigen = 0, i_nl_variante = 0,
             i_nl_waehrung = 0, i_nl_zeit = 0, i_nl_chat = 0, i_nl_senden = 0, i_nl_bereit = 0, i_nl_ip = 0,
             i_nl_info = 0;
plat::CArray<std::int32_t, 1, 8> i_nl_platz{}, i_nl_staerke{}, i_nl_name{}, i_nl_entfernen{};
std::int32_t i_te_host = 0, i_te_verbinden = 0, i_te_info = 0;
std::int32_t i_ch_eingabe = 0, i_ch_senden = 0, i_ch_close = 0;
std::int32_t i_nw_liste = 0, i_nw_abbruch = 0, i_nw_teilnehmen = 0;
std::int32_t i_in_info = 0, i_il_zurueck = 0, i_il_text = 0, i_il_knopf1 = 0, i_il_knopf2 = 0, i_il_knopf3 = 0;
std::int32_t i_el_zurueck = 0, i_el_ok = 0;
std::int32_t tracepaneldi = 0;
std::int32_t i_tp_createhost = 0, i_tp_showip = 0, i_tp_copy = 0, i_tp_getip = 0, i_tp_mass = 0, i_tp_fold = 0,
             i_tp_close = 0, i_tp_memo = 0;

// [SECTION] The main form: `glapp` while the program runs it; the default name cleared as the
// form is created and found as the graphics test begins; the help containers created with the
// form and freed at its shut-down; the environment's loader the files' until the form installs
// its own; the graphics test's panel set by every test.
Tglapp* glapp = nullptr;
TDefaultName defaultname;
std::unique_ptr<THelpContainer> hc, ihc;
TEnvLoader envLoader = fileEnvLoader();
TGraphicsTestPanel panini;

// [SECTION] Input: the typed keys, their oldest dropped when the buffer is full; the developer's
// code word read as the form is created; the time of the latest click.
std::string keyBuffer;
std::string developerCodeWord = "KOPMU";
std::uint32_t lastClickTick = 0;

// [SECTION] The frame step: the nesting set for each step and restored after it; the developer
// info line written in every frame while the developer panels show; the table's pixels, switched
// off only by runs that never look at the table.
std::uint8_t innerloop = 0;
std::string infoText;
bool tablePixels = true;

// [SECTION] Games and lessons: the highscore place 0 as a game ends until its entry is made;
// the lesson's script replaced by every lesson loaded; the LAN's hosts listed anew by every
// search; the join error's mark set by an error and cleared when joining starts again.
std::int32_t highscorePlace = 0;
std::vector<tTutAbschnitt> tutsteps;
int tutCurrent = 0;
int tutSkip = 0;
std::vector<std::string> lanAddresses;
bool joinErrorShown = false;
