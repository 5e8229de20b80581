#include "QrlGenerator.h"

#include <algorithm>
#include <cmath>

namespace qrl {

namespace {

struct SchoolKind
{
    const char *type;
    int weight;
    const char *suffixes[3];
    int rollLow;
    int rollHigh;
    bool secondary;
};

const SchoolKind kKinds[] = {
    {"Full Primary", 38, {"School", "Primary School", "District School"}, 8, 420, false},
    {"Contributing", 30, {"Primary School", "School", "Primary School"}, 60, 650, false},
    {"Intermediate", 5, {"Intermediate", "Intermediate School", "Intermediate"}, 150, 900, false},
    {"Secondary (Year 9-15)", 9, {"College", "High School", "Girls' High School"}, 250, 2600, true},
    {"Secondary (Year 7-15)", 3, {"College", "High School", "Boys' College"}, 200, 1500, true},
    {"Secondary (Year 7-10)", 1, {"Junior College", "Junior High School", "Middle School"}, 150, 700, true},
    {"Secondary (Year 11-15)", 1, {"Senior College", "Senior High School", "Senior College"}, 150, 900, true},
    {"Composite", 4, {"Area School", "School", "Kura"}, 30, 700, false},
    {"Composite (Year 1-10)", 2, {"School", "Area School", "School"}, 30, 400, false},
    {"Restricted Composite (Year 7-10)", 1, {"Christian School", "Academy", "School"}, 20, 300, false},
    {"Special School", 2, {"Special School", "Learning Centre", "School"}, 15, 200, false},
    {"Correspondence School", 1, {"Distance School", "Correspondence School", "Open School"}, 1500, 9500, true},
    {"Activity Centre", 1, {"Activity Centre", "Activity Centre", "Learning Base"}, 5, 40, true},
    {"Teen Parent Unit", 1, {"Teen Parent Unit", "Teen Parent Unit", "Young Parents School"}, 10, 80, true},
};
constexpr int kKindCount = sizeof kKinds / sizeof *kKinds;

const char *const kUrbanAreas[] = {"Main Urban Area", "Secondary Urban Area", "Minor Urban Area",
                                   "Rural Area", "Rural Centre"};
const int kUrbanWeights[] = {55, 12, 13, 15, 5};

const char *const kDefinitions[] = {
    "Not Applicable", "State School", "State Integrated School", "Designated Character School",
    "Kura Kaupapa Maori", "Special Character School", "Partnership School", "Private School",
    "Community Learning Hub", "Satellite Unit", "Bilingual Unit", "Immersion Unit",
    "Rural Area School", "Attached Unit", "Health School", "Residential School",
    "Regional Health School", "State Integrated School with an Attached Satellites"};
const int kDefinitionWeights[] = {40, 25, 10, 2, 3, 4, 1, 3, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1};

const char *const kAuthorities[] = {"State", "State : Integrated", "Private : Fully Registered",
                                    "Other : Trust Owned Special School"};
const int kAuthorityWeights[] = {84, 12, 3, 1};

const char *const kDonations[] = {"School participates in the donations scheme",
                                  "School does not participate in the donations scheme",
                                  "Not applicable: this school is not eligible for the scheme."};
const int kDonationWeights[] = {70, 25, 5};

const char *const kGenders[] = {"Co-Educational", "Single Sex (Boys School)",
                                "Single Sex (Girls School)", "Primary Co-Ed, Secondary Girls",
                                "Primary Co-Ed, Secondary Boys", "Not Applicable"};
const int kGenderWeights[] = {90, 3, 4, 1, 1, 1};

const char *const kTitles[] = {"Mr", "Mrs", "Ms", "Dr", "Miss"};
const char *const kGivenNames[] = {
    "Ailsa", "Brin",  "Cora",  "Dace",  "Elin",  "Fenn",  "Greer", "Hale",  "Ines",  "Jory",
    "Kesi",  "Lorne", "Mira",  "Nell",  "Orin",  "Pia",   "Quin",  "Roan",  "Sela",  "Tam",
    "Una",   "Vaun",  "Wren",  "Yara",  "Zane",  "Arohe", "Hemo",  "Merel", "Rango", "Tuia",
    "Anaru", "Piria", "Tevita", "Losa", "Sione", "Mele",  "Ravi",  "Anjali", "Wei",  "Lin"};
const char *const kStreetKinds[] = {"Road", "Street", "Avenue", "Drive", "Place", "Crescent",
                                    "Terrace", "Highway", "Lane", "Parade", "Grove"};
const char *const kAreaSuffixes[] = {"", " Heights", " Park", " East", " West", " North", " South"};
const char *const kCitySuffixes[] = {"", "", " Bay", " Beach", " Falls"};
const char *const kCensusSuffixes[] = {"", " North", " South", " East", " West", " Central", " Rural"};

template <size_t N>
const char *choose(const char *const (&list)[N], uint64_t h)
{
    return list[h % N];
}

// The first ranks take each value once, so every value occurs; the rest
// follow the weights.
int pick(uint32_t rank, const int *weights, int count, uint64_t h)
{
    if (int(rank) < count)
        return int(rank);
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += weights[i];
    int x = int(h % uint64_t(total));
    for (int i = 0; i < count; ++i) {
        if (x < weights[i])
            return i;
        x -= weights[i];
    }
    return count - 1;
}

std::string digits(uint64_t h, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += char('0' + h % 10);
        h /= 10;
    }
    return s;
}

std::string landline(uint64_t h)
{
    static const char areas[] = {'3', '4', '6', '7', '9'};
    return std::string("0") + areas[h % 5] + ' ' + digits(h / 5, 3) + ' ' + digits(h / 5000, 4);
}

std::string capitalised(std::string s)
{
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = char(s[0] - 'a' + 'A');
    return s;
}

// Extends s with lower-case letters, or cuts it, to exactly n bytes.
std::string lettersTo(std::string s, size_t n, uint64_t seed)
{
    if (s.size() < n) {
        std::string extra = LetterWord(n - s.size(), seed);
        extra[0] = char(extra[0] - 'A' + 'a');
        s += extra;
    }
    s.resize(n);
    return s;
}

float decimals(double value, int places)
{
    const double scale = std::pow(10.0, places);
    return float(std::round(value * scale) / scale);
}

double unit(uint64_t h)
{
    return double(h >> 11) / double(uint64_t(1) << 53);
}

} // namespace

Generator::Generator(int rows)
    : m_rows(std::max(rows, 1)),
      m_schoolNumbers(9999, 0x5C401),
      m_censusUnits(std::min(m_rows, std::max(1, Scaled(1361))))
{
    for (int s = 0; s < sSaltCount; ++s)
        m_perm[size_t(s)] = Permutation(uint32_t(m_rows), 0x51ED0000ull + uint64_t(s) * 7717);
}

int Generator::Scaled(int shippedCount) const
{
    if (m_rows == kShippedRows)
        return shippedCount;
    return int(std::llround(double(shippedCount) * m_rows / kShippedRows));
}

uint64_t Generator::hash(Salt s, int row, int extra) const
{
    return Hash(uint64_t(s) * 1000003ull + uint64_t(extra), uint64_t(row));
}

void Generator::Fill(int row, Record &out) const
{
    for (std::string &t : out.text)
        t.clear();
    out.number.fill(0.0f);

    const int kind = pick(rank(sType, row), [] {
        static int w[kKindCount];
        for (int i = 0; i < kKindCount; ++i)
            w[i] = kKinds[i].weight;
        return w;
    }(), kKindCount, hash(sType, row));

    std::string slug;
    out.text[SchoolName] = schoolName(row, kind, slug);
    out.text[Principal] = principal(row);
    contact(row, slug, out);
    addresses(row, out);

    out.text[Urban_Area] = kUrbanAreas[pick(rank(sUrban, row), kUrbanWeights, 5, hash(sUrban, row))];
    out.text[SchoolType] = kKinds[kind].type;
    out.text[Definition] = kDefinitions[pick(rank(sDefinition, row), kDefinitionWeights, 18,
                                             hash(sDefinition, row))];
    out.text[Authority] = kAuthorities[pick(rank(sAuthority, row), kAuthorityWeights, 4,
                                            hash(sAuthority, row))];
    out.text[SchoolDonations] = kDonations[pick(rank(sDonations, row), kDonationWeights, 3,
                                                hash(sDonations, row))];
    out.text[Gender] = kGenders[pick(rank(sGender, row), kGenderWeights, 6, hash(sGender, row))];

    geography(row, out);
    out.text[Community_of_Learning_Name] = community(row, out.text[Community_of_Learning_ID]);
    numbers(row, kind, out);
}

std::string Generator::schoolName(int row, int kind, std::string &slug) const
{
    const int k = int(rank(sName, row));
    const int digitNames = std::max(1, Scaled(1));
    const int leadingMacron = Scaled(3);
    const int nonAscii = Scaled(43);
    const uint64_t h = hash(sName, row);
    const std::string suffix = kKinds[kind].suffixes[h % 3];

    if (k < digitNames) {
        const std::string place = Word(uint64_t(k) + 500);
        slug = Slug(place);
        return std::to_string(Between(h >> 8, 2, 9)) + ' ' + place + ' ' + suffix;
    }
    if (k < digitNames + leadingMacron) {
        const std::string place = SyllableWord(uint64_t(k));
        slug = Slug(place);
        return kOMacronCapital + place + ' ' + suffix;
    }
    if (k < digitNames + nonAscii) {
        std::string place = capitalised(SyllableWord(uint64_t(k)));
        slug = Slug(place);
        Macronize(place);
        if ((h >> 16) % 3 == 0)
            return "Te Kura o " + place;
        return place + ' ' + suffix;
    }
    const std::string place = Word(uint64_t(k) + 500);
    slug = Slug(place);
    if (k == digitNames + nonAscii)
        return PadTo(place + " Area School and Community Learning Centre", 74, h);
    return place + ' ' + suffix;
}

std::string Generator::personName(uint64_t k) const
{
    const uint64_t h = Hash(0xFACE, k);
    return std::string(kTitles[h % 5]) + ' ' + kGivenNames[(h >> 8) % 40] + ' '
           + Word(k + 3000, 2);
}

std::string Generator::principal(int row) const
{
    // Values V(0..distinct-1): the last `trailing` end in a space (the last
    // three of them repeat V(0..2) with a space, so those names occur with and
    // without it); V(0..duplicates-1) occur twice; two carry a macron; one
    // has the longest length.
    const int empty = Scaled(5);
    const int filled = m_rows - empty;
    const int distinct = std::max(1, std::min(filled, Scaled(2534) - 1));
    const int duplicates = filled - distinct;
    const int nonAscii = Scaled(2);
    const int firstPlain = std::max(duplicates, 3);
    const int trailing = std::max(0, std::min(Scaled(41), distinct - firstPlain - nonAscii - 1));
    const int pairs = std::min(3, trailing);

    const int r = int(rank(sPrincipal, row));
    if (r < empty)
        return std::string();
    int k = r - empty;
    if (k >= distinct)
        k -= distinct; // a second school of the same principal

    if (k >= distinct - pairs)
        return personName(uint64_t(k - (distinct - pairs))) + ' ';
    if (k >= distinct - trailing)
        return personName(uint64_t(k)) + ' ';
    if (k >= firstPlain && k < firstPlain + nonAscii) {
        const uint64_t h = Hash(0xFACE, uint64_t(k));
        std::string family = capitalised(SyllableWord(uint64_t(k) + 3000, 2));
        Macronize(family);
        return std::string(kTitles[h % 5]) + ' ' + kGivenNames[(h >> 8) % 40] + ' ' + family;
    }
    if (k == firstPlain + nonAscii)
        return PadTo(personName(uint64_t(k)) + ' ' + Word(uint64_t(k) + 90000, 3), 35, uint64_t(k));
    return personName(uint64_t(k));
}

void Generator::contact(int row, const std::string &slug, Record &out) const
{
    const std::string site = slug.substr(0, 20);

    const int noPhone = Scaled(11);
    const int rp = int(rank(sTelephone, row));
    const uint64_t hp = hash(sTelephone, row);
    if (rp == noPhone || (rp > noPhone && hp % 25 == 0))
        out.text[Telephone] = "0800 " + digits(hp >> 8, 3) + ' ' + digits(hp >> 20, 4);
    else if (rp > noPhone && hp % 12 == 1)
        out.text[Telephone] = "02" + digits(hp >> 4, 1) + ' ' + digits(hp >> 8, 3) + ' '
                              + digits(hp >> 20, 4);
    else if (rp > noPhone)
        out.text[Telephone] = landline(hp >> 4);

    if (int(rank(sFax, row)) >= Scaled(399))
        out.text[Fax] = landline(hash(sFax, row));

    static const char *const mailboxes[] = {"office@", "admin@", "principal@", "enquiries@"};
    const int noMail = Scaled(72);
    const int rm = int(rank(sEmail, row));
    const uint64_t hm = hash(sEmail, row);
    if (rm == noMail)
        out.text[Email] = "office@" + lettersTo(slug, 44 - 7 - 10, hm) + ".school.nz";
    else if (rm > noMail)
        out.text[Email] = mailboxes[hm % 4] + site + ".school.nz";

    static const char *const schemes[] = {"http://www.", "https://www.", "https://"};
    const int noSite = Scaled(209);
    const int rw = int(rank(sWebsite, row));
    const uint64_t hw = hash(sWebsite, row);
    if (rw == noSite) {
        const std::string head = "https://www." + site + ".school.nz/";
        out.text[Website] = head + lettersTo("", 70 - head.size(), hw);
    } else if (rw > noSite) {
        out.text[Website] = schemes[hw % 3] + site + ".school.nz";
    }
}

void Generator::addresses(int row, Record &out) const
{
    const uint64_t hs = hash(sStreet, row);
    const std::string street = std::to_string(Between(hs, 1, 480)) + ' '
                               + Word(hs % 5000, 2) + ' ' + choose(kStreetKinds, hs >> 20);
    out.text[Street] = rank(sStreet, row) == 0 ? PadTo(street, 40, hs) : street;

    const int noSuburb = Scaled(1245);
    const int rs = int(rank(sSuburb, row));
    if (rs >= noSuburb) {
        const int pool = 700;
        const uint64_t h = hash(sSuburb, row);
        const int idx = rs - noSuburb < pool ? rs - noSuburb : int(h % pool);
        const std::string name = Word(uint64_t(idx) + 1031) + choose(kAreaSuffixes, Hash(7, uint64_t(idx)));
        out.text[Suburb] = idx == 0 ? PadTo(name, 26, h) : name;
    }

    const int cityPool = 260;
    const int rc = int(rank(sCity, row));
    const int cityIdx = rc < cityPool ? rc : int(hash(sCity, row) % cityPool);
    const std::string city = Word(uint64_t(cityIdx) + 1201) + choose(kCitySuffixes, Hash(9, uint64_t(cityIdx)));
    out.text[City] = cityIdx == 0 ? PadTo(city, 20, 11) : city;

    const int noPostal = Scaled(7);
    const int r1 = int(rank(sPostal1, row));
    const uint64_t h1 = hash(sPostal1, row);
    if (r1 == noPostal) {
        out.text[PostalAddress1] = PadTo(street, 39, h1);
    } else if (r1 > noPostal) {
        const int form = int(h1 % 20);
        if (form < 9 || (form >= 12 && street.size() > 38))
            out.text[PostalAddress1] = "PO Box " + std::to_string(Between(h1 >> 8, 1, 9999));
        else if (form < 12)
            out.text[PostalAddress1] = "Private Bag " + std::to_string(Between(h1 >> 8, 3001, 3099));
        else
            out.text[PostalAddress1] = street;
    }
    if (r1 >= noPostal)
        out.text[PostalAddress3] = out.text[City];

    const int noPostal2 = Scaled(1303);
    const int r2 = int(rank(sPostal2, row));
    const uint64_t h2 = hash(sPostal2, row);
    if (r2 == noPostal2)
        out.text[PostalAddress2] = PadTo(Word(h2 % 700 + 1031) + " Heights", 26, h2);
    else if (r2 > noPostal2)
        out.text[PostalAddress2] = h2 % 3 == 0 ? "RD " + std::to_string(Between(h2 >> 4, 1, 9))
                                               : Word(h2 % 700 + 1031) + choose(kAreaSuffixes, h2 >> 12);

    const int zero = Scaled(11);
    const int below1000 = Scaled(356);
    const int rpc = int(rank(sPostalCode, row));
    const uint64_t hpc = hash(sPostalCode, row);
    if (rpc < zero)
        out.number[PostalCode] = 0;
    else if (rpc == zero)
        out.number[PostalCode] = 110;
    else if (rpc < below1000)
        out.number[PostalCode] = float(Between(hpc, 100, 999));
    else
        out.number[PostalCode] = float(Between(hpc, 1010, 9893));
}

void Generator::geography(int row, Record &out) const
{
    const int unitIdx = int(rank(sCensus, row)) % m_censusUnits;
    const uint64_t u = uint64_t(unitIdx);
    const std::string unitName = Word(u + 37) + choose(kCensusSuffixes, Hash(13, u));
    out.text[Census_Area_Unit] = unitIdx == 0 ? PadTo(unitName, 32, 13) : unitName;

    const int ta = unitIdx % 87;
    const int region = ta % 17;
    const int office = ta % 11;
    const int education = region % 10;
    const int electorate = unitIdx % 66;
    const int maori = electorate % 8;
    const int ward = unitIdx % 219;

    if (int(rank(sAreaEmpty, row)) >= Scaled(2)) {
        const std::string t = Word(uint64_t(ta) + 101) + (Hash(17, uint64_t(ta)) % 4 ? " District" : " City");
        out.text[Territorial_Authority] = ta == 0 ? PadTo(t, 30, 17) : t;
        const std::string r = Word(uint64_t(region) + 211) + " Region";
        out.text[Regional_Council] = region == 0 ? PadTo(r, 24, 19) : r;
    }
    if (int(rank(sOfficeEmpty, row)) >= Scaled(6))
        out.text[MOELocalOffice] = office == 0 ? LetterWord(12, 23) : Word(uint64_t(office) + 307, 2);

    const std::string e = Hash(29, uint64_t(education)) % 2
                              ? "Te Tai " + Word(uint64_t(education) + 401)
                              : Word(uint64_t(education) + 431) + " and " + Word(uint64_t(education) + 461);
    out.text[Education_Region] = education == 0 ? PadTo(e, 29, 29) : e;

    const std::string g = Word(uint64_t(electorate) + 601) + (Hash(31, uint64_t(electorate)) % 3 ? "" : " Central");
    out.text[General_Electorate] = electorate == 0 ? PadTo(g, 21, 31) : g;

    const std::string m = "Te Tai " + capitalised(SyllableWord(uint64_t(maori) + 701, 2));
    out.text[Maori_Electorate] = maori == 0 ? PadTo(m, 15, 37) : m;

    if (int(rank(sWardEmpty, row)) >= Scaled(1)) {
        static const char *const kinds[] = {" Ward", " General Ward", " Rural Ward"};
        const std::string w = Word(uint64_t(ward) + 811) + choose(kinds, Hash(41, uint64_t(ward)));
        out.text[Ward] = ward == 0 ? PadTo(w, 29, 41) : w;
    }
}

std::string Generator::community(int row, std::string &id) const
{
    // Rows in a community are ranked into three blocks: communities whose
    // names hold non-ASCII characters, plain ones, and one whose name ends in
    // a space; about nine schools to a community.
    const int empty = Scaled(660);
    const int r = int(rank(sCommunity, row));
    if (r < empty) {
        id.clear();
        return std::string();
    }
    const int members = m_rows - empty;
    const int nonAscii = std::min(Scaled(1010), members);
    const int trailing = std::min(Scaled(9), members - nonAscii);
    const int plain = members - nonAscii - trailing;
    const int groupsA = std::max(1, (nonAscii + 4) / 9);
    const int groupsB = std::max(1, (plain + 4) / 9);
    const int groupsT = std::max(1, (trailing + 4) / 9);

    const int q = r - empty;
    int c;
    if (q < nonAscii)
        c = q % groupsA;
    else if (q < nonAscii + plain)
        c = groupsA + (q - nonAscii) % groupsB;
    else
        c = groupsA + groupsB + (q - nonAscii - plain) % groupsT;

    const uint64_t uc = uint64_t(c);
    id = std::to_string(10000 + (uc * 7919 + 1234) % 90000);
    const std::string place = Word(uc + 1500);
    const uint64_t h = Hash(43, uc);

    if (q < nonAscii) {
        switch (h % 5) {
        case 0: return place + " K" + kAMacron + "hui Ako";
        case 1: return place + ' ' + kEnDash + ' ' + Word(uc + 1700) + " Community of Learning";
        case 2: return std::string("K") + kAMacron + "hui Ako o " + place;
        case 3: return place + kRightQuote + "s Community of Learning";
        default: {
            std::string p = capitalised(SyllableWord(uc + 1500));
            Macronize(p);
            return p + " Community of Learning";
        }
        }
    }
    if (q < nonAscii + plain) {
        static const char *const forms[] = {" Community of Learning", " Schools Community", " Learning Cluster"};
        if (c == groupsA)
            return PadTo(place + " Community of Learning", 64, h);
        return place + choose(forms, h);
    }
    return place + " Community of Learning ";
}

void Generator::numbers(int row, int kind, Record &out) const
{
    out.number[SchoolNumber] = float(m_rows <= 9999 ? 1 + int(m_schoolNumbers(uint32_t(row))) : row + 1);

    const int noPlace = Scaled(22);
    const int swapped = Scaled(3);
    const int rc = int(rank(sCoordinates, row));
    const uint64_t hc = hash(sCoordinates, row);
    if (rc < noPlace) {
        out.number[Longitude] = 0;
        out.number[Latitude] = 0;
    } else if (rc < noPlace + swapped) {
        // Islands east of the date line: the longitude figure is negative.
        out.number[Longitude] = decimals(-(43.6 + unit(hc) * 0.8), 5);
        out.number[Latitude] = decimals(-(176.1 + unit(Mix(hc)) * 0.8), 4);
    } else {
        out.number[Longitude] = decimals(-(34.5 + unit(hc) * 12.4), 5);
        out.number[Latitude] = decimals(166.5 + unit(Mix(hc)) * 12.0, 4);
    }

    const int rd = int(rank(sDecile, row));
    if (rd < Scaled(38))
        out.number[Decile] = 99;
    else if (rd < Scaled(38) + Scaled(9))
        out.number[Decile] = 0;
    else
        out.number[Decile] = float(Between(hash(sDecile, row), 1, 10));

    if (int(rank(sRoll, row)) < Scaled(15))
        return; // a school with no roll return: every roll stays 0

    const SchoolKind &k = kKinds[kind];
    const uint64_t h = hash(sRoll, row);
    const int total = Between(h, k.rollLow, k.rollHigh);
    const int weights[6] = {Between(Hash(h, 1), 20, 80), Between(Hash(h, 2), 5, 60),
                            Between(Hash(h, 3), 0, 25), Between(Hash(h, 4), 0, 25),
                            Between(Hash(h, 5), 0, 3), Between(Hash(h, 6), 0, 3)};
    const int sum = weights[0] + weights[1] + weights[2] + weights[3] + weights[4] + weights[5];
    int parts[6];
    int given = 0;
    for (int i = 1; i < 6; ++i) {
        parts[i] = total * weights[i] / sum;
        if (i >= 4)
            parts[i] = std::min(parts[i], 999);
        given += parts[i];
    }
    parts[0] = total - given;

    out.number[SchoolRoll] = float(total);
    out.number[European_Pakeha_Roll] = float(parts[0]);
    out.number[Maori_Roll] = float(parts[1]);
    out.number[Pacific_Island_Roll] = float(parts[2]);
    out.number[Asian_Roll] = float(parts[3]);
    out.number[MELAA] = float(parts[4]);
    out.number[Other_Roll] = float(parts[5]);
    out.number[International_Students_Roll] =
        float(k.secondary && Hash(h, 7) % 3 == 0 ? Between(Hash(h, 8), 1, 120) : 0);
}

} // namespace qrl
