// The places of the directory: New Zealand's territorial authorities (with
// Auckland's local boards), their regions, Ministry offices and electorates,
// and the towns and suburbs where schools stand, each with its postcode,
// telephone area, ward and position. Every school row stands at one site.
#pragma once

#include <string>
#include <vector>

namespace qrl {

extern const char *const kRegionalCouncils[17];
extern const char *const kLocalOffices[11];
extern const char *const kEducationRegions[10];
extern const char *const kMaoriElectorates[8];
extern const char *const kUrbanAreas[5];

constexpr int kNotApplicableElectorate = 7; // in kMaoriElectorates

struct Area
{
    const char *name;     // Territorial_Authority
    int region;           // kRegionalCouncils
    int office;           // kLocalOffices
    int education;        // kEducationRegions
    int maori;            // kMaoriElectorates
    char code;            // telephone area digit: 0<code>
    const char *ward;     // the ward of a local board, else null
    double lat, lon;      // the centre of a local board
};

enum SiteFlag {
    fKura = 1,           // first school here is a kura kaupapa
    fMacronName = 2,     // first school here is named in Maori spelling
    fLongName = 4,       // first school here carries the longest names
    fLongCommunity = 8,  // its community of learning lists member places
    fLongUnit = 16,      // its census area unit joins neighbouring places
    fDigitName = 32,     // first school here is named after its street
    fNational = 64,      // the national schools stand here
};

struct Site
{
    std::string name;       // as school names use it
    std::string macronName; // Maori spelling with macrons, or empty
    std::string suburb;     // the Suburb column; empty for a town
    std::string city;       // the City column and postal town
    int area = 0;           // index into Areas()
    int postcode = 0;
    double lat = 0, lon = 0;
    std::string electorate;
    std::string ward;
    char code = '9';
    int urban = 0;          // index into kUrbanAreas
    int flags = 0;
    bool town = false;      // a town of its own (no suburb)
    bool north() const { return postcode < 1000; }
};

const std::vector<Area> &Areas();
// Every site in a fixed order; names are unique.
const std::vector<Site> &Sites();
// Street names (without number) for addresses.
const std::vector<std::string> &StreetNames();

} // namespace qrl
