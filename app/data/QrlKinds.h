// The kinds of school the directory holds: what a school's name says about
// its type, definition, authority, gender and roll, and how often each kind
// occurs.
#pragma once

#include <cstdint>

namespace qrl {

extern const char *const kAuthorities[4];
extern const char *const kDonations[3];
extern const char *const kGenders[6];
extern const char *const kSaints[20];

// A kind of school. {P} in its name is the place, {S} a saint. Group 0 names
// a primary after its place, 1 an intermediate, 2 a college or high school;
// a place's two schools never share a group.
struct Pattern
{
    const char *type;
    const char *definition;
    int authority;
    int gender;
    const char *name;
    const char *slugTail;
    int rollLow, rollHigh;
    bool secondary;
    int weight;
    int group;
    bool townOnly;
    int size; // the smallest place it stands in: 0 any, 1 a rural centre, 2 a town
};

enum {
    kAreaSchool = 3, kMiddleSchool = 22, kActivityCentre = 23, kHealthSchool = 25,
    kCorrespondence = 27, kKura = 28, kPatternCount = 29
};
extern const Pattern kPatterns[kPatternCount];

// A kind drawn by its weight.
int WeightedPattern(uint64_t h);
// Whether two kinds cannot be the two schools of one place.
bool Clash(int a, int b);

} // namespace qrl
