/*
 * Supplies the fixed name lists from which TPokerSimulator::RandomName puts together the
 * tournament players' names.
 */
#include "engine/tournament/sim_names.h"

// The order matters: RandomName takes each index below kFemaleFirstNames as a woman, so a new
// woman's name must raise that constant too.
const plat::CArray<std::string_view, 0, kFirstNameCount - 1> vornamen{{
    // Women.
    "Anna", "Birgit", "Clara", "Doris", "Elena", "Frieda", "Greta", "Hanna", "Ida", "Jana",
    "Karin", "Lena", "Maria", "Nina", "Olga", "Paula", "Rita", "Sabine", "Tanja", "Ute",
    "Vera", "Wilma", "Yvonne", "Zoe", "Alice", "Bea", "Carla", "Dana", "Emma", "Fiona",
    // Men.
    "Anton", "Bernd", "Carl", "Dieter", "Emil", "Frank", "Georg", "Hans", "Igor", "Jan",
    "Klaus", "Lars", "Max", "Nils", "Otto", "Paul", "Ralf", "Stefan", "Tom", "Uwe",
    "Viktor", "Walter", "Xaver", "Yann", "Zeno", "Boris",
}};

// No entry may be empty, since RandomName reads its first letter.
const plat::CArray<std::string_view, 0, kSurnameCount - 1> nachnamen{{
    "Albers", "Brandt", "Czerny", "Dorn", "Ebert", "Falk", "Graf", "Hahn", "Imhof", "Jung", "Kraus",
    "Lang", "Moser", "Nagel", "Ott", "Pohl", "Roth", "Sauer", "Thiel", "Vogt", "Wolf",
}};
