/*
 * Defines the tables declared in QrlKinds.h and two helpers over kPatterns. Each pattern's
 * authority and gender are indexes into kAuthorities and kGenders, and {S} in a name is filled
 * from kSaints. WeightedPattern picks a kind with probability in proportion to its weight. Clash
 * tells whether two kinds may not be the two schools of one place.
 */
#include "QrlKinds.h"

#include <string>

namespace qrl {

// Indexed by Pattern::authority, whose values in kPatterns run from 0 to 3.
const char *const kAuthorities[4] = {"State", "State : Integrated", "Private : Fully Registered",
                                     "Other : Trust Owned Special School"};
const char *const kDonations[3] = {"School participates in the donations scheme",
                                   "School does not participate in the donations scheme",
                                   "Not applicable: this school is not eligible for the scheme."};
// Indexed by Pattern::gender, whose values in kPatterns run from 0 to 5.
const char *const kGenders[6] = {"Co-Educational", "Single Sex (Boys School)",
                                 "Single Sex (Girls School)", "Primary Co-Ed, Secondary Girls",
                                 "Primary Co-Ed, Secondary Boys", "Not Applicable"};
// The names that can fill {S} in the Catholic patterns.
const char *const kSaints[20] = {"Joseph", "Mary", "Patrick", "Anne", "Teresa", "Peter", "Michael",
                                 "Francis", "Brigid", "Benedict", "Anthony", "Thomas", "Columba",
                                 "Mark", "John", "Paul", "Bernadette", "Kevin", "Dominic", "Catherine"};

// Type, definition, authority, gender, name, mail name ending, roll range,
// secondary, weight, group, town only, smallest place.
const Pattern kPatterns[kPatternCount] = {
    {"Full Primary", "Not Applicable", 0, 0, "{P} School", "", 12, 420, false, 30, 0, false, 0},
    {"Contributing", "Not Applicable", 0, 0, "{P} Primary School", "primary", 80, 650, false, 22, 0, false, 1},
    {"Full Primary", "Catholic Special Character", 1, 0, "St {S}'s School ({P})", "", 40, 400, false, 3, 3, false, 0},
    {"Composite", "Rural Area School", 0, 0, "{P} Area School", "area", 90, 500, false, 3, 3, true, 0},
    {"Composite (Year 1-10)", "Christian Special Character", 1, 0, "{P} Christian School", "christian", 40, 350, false, 2, 3, false, 1},
    {"Full Primary", "Montessori Special Character", 2, 0, "{P} Montessori School", "montessori", 20, 150, false, 1, 3, false, 2},
    {"Special School", "Day Special School", 0, 0, "{P} Special School", "special", 20, 200, false, 1, 3, false, 2},
    {"Full Primary", "Steiner Special Character", 1, 0, "{P} Rudolf Steiner School", "steiner", 40, 300, false, 1, 3, false, 2},
    {"Contributing", "Seventh-day Adventist Special Character", 1, 0, "{P} Adventist School", "adventist", 30, 200, false, 1, 3, false, 2},
    {"Full Primary", "Bilingual Unit (Maori and English)", 0, 0, "{P} School", "", 60, 400, false, 3, 0, false, 0},
    {"Contributing", "Maori Immersion Unit", 0, 0, "{P} Primary School", "primary", 80, 500, false, 2, 0, false, 1},
    {"Intermediate", "Not Applicable", 0, 0, "{P} Intermediate", "intermediate", 150, 900, false, 7, 1, false, 2},
    {"Secondary (Year 9-15)", "Not Applicable", 0, 0, "{P} College", "college", 250, 2200, true, 5, 2, false, 1},
    {"Secondary (Year 9-15)", "Not Applicable", 0, 0, "{P} High School", "high", 250, 2200, true, 4, 2, false, 1},
    {"Secondary (Year 9-15)", "Not Applicable", 0, 2, "{P} Girls' High School", "girlshigh", 400, 1500, true, 1, 3, false, 2},
    {"Secondary (Year 9-15)", "Not Applicable", 0, 1, "{P} Boys' High School", "boyshigh", 400, 1500, true, 1, 3, false, 2},
    {"Secondary (Year 7-15)", "Not Applicable", 0, 0, "{P} College", "college", 200, 1500, true, 2, 2, false, 1},
    {"Secondary (Year 7-10)", "Not Applicable", 0, 0, "{P} Junior High School", "juniorhigh", 150, 700, true, 1, 3, false, 2},
    {"Secondary (Year 11-15)", "Not Applicable", 0, 0, "{P} Senior High School", "seniorhigh", 150, 900, true, 1, 3, false, 2},
    {"Secondary (Year 7-15)", "Catholic Special Character", 1, 0, "St {S}'s College ({P})", "", 300, 1200, true, 1, 3, false, 2},
    {"Composite", "Anglican Special Character", 2, 3, "{P} Collegiate School", "collegiate", 200, 900, true, 1, 3, false, 2},
    {"Composite", "Presbyterian Special Character", 2, 4, "{P} Grammar School", "grammar", 200, 900, true, 1, 3, false, 2},
    {"Restricted Composite (Year 7-10)", "Designated Character School", 0, 0, "{P} Middle School", "middle", 100, 400, false, 1, 3, false, 2},
    {"Activity Centre", "Activity Centre managed by a State Secondary School", 0, 5, "{P} Activity Centre", "activitycentre", 5, 40, true, 1, 3, false, 2},
    {"Teen Parent Unit", "Teen Parent Unit attached to a Secondary School", 0, 5, "{P} Teen Parent Unit", "teenparentunit", 10, 80, true, 1, 3, false, 2},
    {"Special School", "Regional Health School", 0, 0, "{P} Regional Health School", "healthschool", 60, 300, false, 0, 3, false, 0},
    {"Special School", "Day Special School", 3, 0, "{P} Specialist School", "specialist", 20, 150, false, 1, 3, false, 2},
    {"Correspondence School", "National Distance Education Provider", 0, 0, "The Correspondence School", "correspondence", 3000, 9000, true, 0, 3, false, 0},
    {"Composite", "Kura Kaupapa Maori", 0, 0, "Te Kura Kaupapa M\xC4\x81ori o {P}", "tkkmo", 20, 250, false, 0, 3, false, 0},
};

// Kinds with weight 0 (the health school, the correspondence school and the kura) are never
// returned, because x < 0 is never true.
int WeightedPattern(uint64_t h)
{
    // The weights in kPatterns sum to 98.
    int total = 0;
    for (const Pattern &p : kPatterns)
        total += p.weight;
    // Maps the hash into 0..total-1, so each kind owns a stretch of that range as long as its
    // weight.
    int x = int(h % uint64_t(total));
    // Walks the cumulative weights. For example, h % 98 = 55 gives 55 - 30 = 25, then 25 - 22 = 3,
    // then 3 - 3 = 0 at index 2, and returns 3, the Area School.
    for (int i = 0; i < kPatternCount; ++i) {
        if (x < kPatterns[i].weight)
            return i;
        x -= kPatterns[i].weight;
    }
    // Reached only if total is zero or negative, since x always stays below the sum of the
    // weights.
    return 0;
}

// The relation is symmetric, and every kind clashes with itself because its name matches.
bool Clash(int a, int b)
{
    const Pattern &p = kPatterns[a];
    const Pattern &q = kPatterns[b];
    // The names are compared by content. Group 3 marks kinds that clash by name alone, so two
    // different group-3 kinds may share a place. Groups 0, 1 and 2 forbid a place from having two
    // kinds of one group. For example, College and High School (both group 2) clash, but St {S}'s
    // School (group 3) and {P} School (group 0) do not.
    return std::string(p.name) == q.name || (p.group == q.group && p.group != 3);
}

} // namespace qrl
