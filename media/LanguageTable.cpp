/*
 * Turns a two- or three-letter language code into an English display name by scanning a constant
 * table. The length of the code picks the column to search: two letters use the first column,
 * three letters try the second column over the whole table and then the third. The code "und" is
 * answered before the three-letter scans, as it has no row. Nothing here is modified after
 * start-up, so lookups share no changing state and need no set-up call.
 */
#include "LanguageTable.h"

#include <cstring>

namespace {

// One language with its codes and display name. A language with a single three-letter code carries
// it in both three-letter columns, while one with two, such as German with "deu" and "ger", is
// found by either.
struct LanguageRow
{
    // Compared only with codes of exactly two characters.
    const char* iso639_1;
    // Searched first for three-character codes, through every row before iso639_2b is looked at.
    const char* iso639_2t;
    // Reached only when no row matched in iso639_2t: "ger" matches no row there and is found here,
    // in the German row.
    const char* iso639_2b;
    // Handed to the caller as it stands, so a change to this text changes what lookup returns.
    const wchar_t* englishName;
};

// The scans are linear and stop at the first match, so rows need no sorting, but if a code were
// repeated within a column the earlier row would win. Codes have to be entered in lower case,
// because they are compared byte for byte with what the caller passes.
const LanguageRow kLanguages[] = {
    { "aa", "aar", "aar", L"Afar" },
    { "ab", "abk", "abk", L"Abkhazian" },
    { "af", "afr", "afr", L"Afrikaans" },
    { "sq", "sqi", "alb", L"Albanian" },
    { "am", "amh", "amh", L"Amharic" },
    { "ar", "ara", "ara", L"Arabic" },
    { "hy", "hye", "arm", L"Armenian" },
    { "as", "asm", "asm", L"Assamese" },
    { "ae", "ave", "ave", L"Avestan" },
    { "ay", "aym", "aym", L"Aymara" },
    { "az", "aze", "aze", L"Azerbaijani" },
    { "ba", "bak", "bak", L"Bashkir" },
    { "eu", "eus", "baq", L"Basque" },
    { "be", "bel", "bel", L"Belarusian" },
    { "bn", "ben", "ben", L"Bengali" },
    { "bh", "bih", "bih", L"Bihari" },
    { "bi", "bis", "bis", L"Bislama" },
    { "bs", "bos", "bos", L"Bosnian" },
    { "br", "bre", "bre", L"Breton" },
    { "bg", "bul", "bul", L"Bulgarian" },
    { "my", "mya", "bur", L"Burmese" },
    { "ca", "cat", "cat", L"Catalan" },
    { "ch", "cha", "cha", L"Chamorro" },
    { "ce", "che", "che", L"Chechen" },
    { "zh", "zho", "chi", L"Chinese" },
    { "cu", "chu", "chu", L"Church Slavic" },
    { "cv", "chv", "chv", L"Chuvash" },
    { "kw", "cor", "cor", L"Cornish" },
    { "co", "cos", "cos", L"Corsican" },
    { "cs", "ces", "cze", L"Czech" },
    { "da", "dan", "dan", L"Danish" },
    { "nl", "nld", "dut", L"Dutch" },
    { "dz", "dzo", "dzo", L"Dzongkha" },
    { "en", "eng", "eng", L"English" },
    { "eo", "epo", "epo", L"Esperanto" },
    { "et", "est", "est", L"Estonian" },
    { "fo", "fao", "fao", L"Faroese" },
    { "fj", "fij", "fij", L"Fijian" },
    { "fi", "fin", "fin", L"Finnish" },
    { "fr", "fra", "fre", L"French" },
    { "fy", "fry", "fry", L"Frisian" },
    { "ka", "kat", "geo", L"Georgian" },
    { "de", "deu", "ger", L"German" },
    { "gd", "gla", "gla", L"Gaelic (Scots)" },
    { "ga", "gle", "gle", L"Irish" },
    { "gl", "glg", "glg", L"Gallegan" },
    { "gv", "glv", "glv", L"Manx" },
    { "el", "gre", "ell", L"Greek, Modern ()" },
    { "gn", "grn", "grn", L"Guarani" },
    { "gu", "guj", "guj", L"Gujarati" },
    { "he", "heb", "heb", L"Hebrew" },
    { "hz", "her", "her", L"Herero" },
    { "hi", "hin", "hin", L"Hindi" },
    { "ho", "hmo", "hmo", L"Hiri Motu" },
    { "hu", "hun", "hun", L"Hungarian" },
    { "is", "isl", "ice", L"Icelandic" },
    { "iu", "iku", "iku", L"Inuktitut" },
    { "ie", "ile", "ile", L"Interlingue" },
    { "ia", "ina", "ina", L"Interlingua" },
    { "id", "ind", "ind", L"Indonesian" },
    { "ik", "ipk", "ipk", L"Inupiaq" },
    { "it", "ita", "ita", L"Italian" },
    { "jv", "jaw", "jav", L"Javanese" },
    { "ja", "jpn", "jpn", L"Japanese" },
    { "kl", "kal", "kal", L"Kalaallisut (Greenlandic)" },
    { "kn", "kan", "kan", L"Kannada" },
    { "ks", "kas", "kas", L"Kashmiri" },
    { "kk", "kaz", "kaz", L"Kazakh" },
    { "km", "khm", "khm", L"Khmer" },
    { "ki", "kik", "kik", L"Kikuyu" },
    { "rw", "kin", "kin", L"Kinyarwanda" },
    { "ky", "kir", "kir", L"Kirghiz" },
    { "kv", "kom", "kom", L"Komi" },
    { "ko", "kor", "kor", L"Korean" },
    { "kj", "kua", "kua", L"Kuanyama" },
    { "ku", "kur", "kur", L"Kurdish" },
    { "lo", "lao", "lao", L"Lao" },
    { "la", "lat", "lat", L"Latin" },
    { "lv", "lav", "lav", L"Latvian" },
    { "ln", "lin", "lin", L"Lingala" },
    { "lt", "lit", "lit", L"Lithuanian" },
    { "lb", "ltz", "ltz", L"Letzeburgesch" },
    { "mk", "mkd", "mac", L"Macedonian" },
    { "mh", "mah", "mah", L"Marshall" },
    { "ml", "mal", "mal", L"Malayalam" },
    { "mi", "mri", "mao", L"Maori" },
    { "mr", "mar", "mar", L"Marathi" },
    { "ms", "msa", "may", L"Malay" },
    { "mg", "mlg", "mlg", L"Malagasy" },
    { "mt", "mlt", "mlt", L"Maltese" },
    { "mo", "mol", "mol", L"Moldavian" },
    { "mn", "mon", "mon", L"Mongolian" },
    { "na", "nau", "nau", L"Nauru" },
    { "nv", "nav", "nav", L"Navajo" },
    { "nr", "nbl", "nbl", L"Ndebele, South" },
    { "nd", "nde", "nde", L"Ndebele, North" },
    { "ng", "ndo", "ndo", L"Ndonga" },
    { "ne", "nep", "nep", L"Nepali" },
    { "no", "nor", "nor", L"Norwegian" },
    { "nn", "nno", "nno", L"Norwegian Nynorsk" },
    { "nb", "nob", "nob", L"Norwegian Bokmaal" },
    { "ny", "nya", "nya", L"Chichewa; Nyanja" },
    { "oc", "oci", "oci", L"Occitan (post 1500); Provencal" },
    { "or", "ori", "ori", L"Oriya" },
    { "om", "orm", "orm", L"Oromo" },
    { "od", "osd", "osd", L"On Screen Display" },
    { "os", "oss", "oss", L"Ossetian; Ossetic" },
    { "pa", "pan", "pan", L"Panjabi" },
    { "fa", "fas", "per", L"Persian" },
    { "pi", "pli", "pli", L"Pali" },
    { "pl", "pol", "pol", L"Polish" },
    { "pt", "por", "por", L"Portuguese" },
    { "ps", "pus", "pus", L"Pushto" },
    { "qu", "que", "que", L"Quechua" },
    { "", "qaa", "qaa", L"Original audio" },
    { "rm", "roh", "roh", L"Raeto-Romance" },
    { "ro", "ron", "rum", L"Romanian" },
    { "rn", "run", "run", L"Rundi" },
    { "ru", "rus", "rus", L"Russian" },
    { "sg", "sag", "sag", L"Sango" },
    { "sa", "san", "san", L"Sanskrit" },
    { "sr", "srp", "scc", L"Serbian" },
    { "hr", "hrv", "scr", L"Croatian" },
    { "si", "sin", "sin", L"Sinhalese" },
    { "sk", "slk", "slo", L"Slovak" },
    { "sl", "slv", "slv", L"Slovenian" },
    { "se", "sme", "sme", L"Northern Sami" },
    { "sm", "smo", "smo", L"Samoan" },
    { "sn", "sna", "sna", L"Shona" },
    { "sd", "snd", "snd", L"Sindhi" },
    { "so", "som", "som", L"Somali" },
    { "st", "sot", "sot", L"Sotho, Southern" },
    { "es", "spa", "spa", L"Spanish" },
    { "sc", "srd", "srd", L"Sardinian" },
    { "ss", "ssw", "ssw", L"Swati" },
    { "su", "sun", "sun", L"Sundanese" },
    { "sw", "swa", "swa", L"Swahili" },
    { "sv", "swe", "swe", L"Swedish" },
    { "ty", "tah", "tah", L"Tahitian" },
    { "ta", "tam", "tam", L"Tamil" },
    { "tt", "tat", "tat", L"Tatar" },
    { "te", "tel", "tel", L"Telugu" },
    { "tg", "tgk", "tgk", L"Tajik" },
    { "tl", "tgl", "tgl", L"Tagalog" },
    { "th", "tha", "tha", L"Thai" },
    { "bo", "bod", "tib", L"Tibetan" },
    { "ti", "tir", "tir", L"Tigrinya" },
    { "to", "ton", "ton", L"Tonga (Tonga Islands)" },
    { "tn", "tsn", "tsn", L"Tswana" },
    { "ts", "tso", "tso", L"Tsonga" },
    { "tr", "tur", "tur", L"Turkish" },
    { "tk", "tuk", "tuk", L"Turkmen" },
    { "tw", "twi", "twi", L"Twi" },
    { "ug", "uig", "uig", L"Uighur" },
    { "uk", "ukr", "ukr", L"Ukrainian" },
    { "ur", "urd", "urd", L"Urdu" },
    { "uz", "uzb", "uzb", L"Uzbek" },
    { "vi", "vie", "vie", L"Vietnamese" },
    { "vo", "vol", "vol", L"Volapuk" },
    { "cy", "cym", "wel", L"Welsh" },
    { "wo", "wol", "wol", L"Wolof" },
    { "xh", "xho", "xho", L"Xhosa" },
    { "yi", "yid", "yid", L"Yiddish" },
    { "yo", "yor", "yor", L"Yoruba" },
    { "za", "zha", "zha", L"Zhuang" },
    { "zu", "zul", "zul", L"Zulu" },
};

// Compares two null-terminated strings, folding only the letters A to Z. The folding is done by
// hand rather than with the C library's tolower, so the result does not depend on the current
// locale. Neither pointer may be null.
bool equalsIgnoringCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b) {
        // Shifts a capital by its distance from 'A': 'U' is 20 past 'A', and 20 past 'a' is 'u'.
        // Other bytes pass through unchanged.
        const char ca = (*a >= 'A' && *a <= 'Z') ? char(*a - 'A' + 'a') : *a;
        const char cb = (*b >= 'A' && *b <= 'Z') ? char(*b - 'A' + 'a') : *b;
        if (ca != cb)
            return false;
    }
    // At least one string has ended here, so the two characters are equal only if both have. "un"
    // against "und" leaves the terminator against 'd' and gives false.
    return *a == *b;
}

} // namespace

// Returns the English name for code, or null when code is null, has another length than two or
// three, or matches no row. The result points to a string literal, which lives as long as the
// program and must not be freed or written to. Apart from "und", matching is case-sensitive: "de"
// and "deu" give German, "DE" gives null.
const wchar_t* lookup(const char* code)
{
    if (!code)
        return nullptr;
    // Reads up to the terminator, so code must be null-terminated, not a bare two- or three-byte
    // field.
    const size_t length = std::strlen(code);
    if (length == 2) {
        for (const LanguageRow& row : kLanguages) {
            if (std::strcmp(code, row.iso639_1) == 0)
                return row.englishName;
        }
        // A two-letter code cannot equal a three-letter one, so the other columns are not tried.
        return nullptr;
    }
    // Longer tags are not cut down to their language part: "en-US" has five characters and ends
    // here with null.
    if (length != 3)
        return nullptr;
    // ISO 639-2 reserves "und" for an undetermined language. It is the one code accepted in any
    // case, so "UND" and "Und" also give a name instead of null.
    if (equalsIgnoringCase(code, "und"))
        return L"Undefined";
    // A full pass over this column comes before the next one, so a match here in a late row beats
    // a match in iso639_2b in an early row.
    for (const LanguageRow& row : kLanguages) {
        if (std::strcmp(code, row.iso639_2t) == 0)
            return row.englishName;
    }
    // Second pass, for codes such as "fre" or "dut" that differ from the language's entry in
    // iso639_2t ("fra", "nld").
    for (const LanguageRow& row : kLanguages) {
        if (std::strcmp(code, row.iso639_2b) == 0)
            return row.englishName;
    }
    // Well-formed but unlisted codes end here, so callers need their own fallback text for null.
    return nullptr;
}
