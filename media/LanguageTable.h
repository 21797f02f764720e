#pragma once

// English name of a language from its ISO 639 code: two letters (639-1) or three letters (639-2,
// terminology or bibliographic form). Case-sensitive, except that "und" in any case is "Undefined".
// Null for an unknown code or any other length. The result is a constant of the table.
const wchar_t* lookup(const char* code);
