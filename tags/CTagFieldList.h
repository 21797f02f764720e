#pragma once

#include "TagField.h"

#include <cstdint>

// The fields of one tag block, and the library's text services: conversion between the
// encodings of tag formats and the internal UTF-32, ID3 genre references, numbers and the
// language code of the system locale.
class CTagFieldList
{
public:
    explicit CTagFieldList(int capacity);
    virtual ~CTagFieldList();

    CTagFieldList(const CTagFieldList&) = delete;
    CTagFieldList& operator=(const CTagFieldList&) = delete;

    int GetFieldCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    TagField GetField(int index) const;

    int AddField(TagField field);
    int AddField(int block, int id, int kind, int length, void* data);
    int SetField(int index, TagField field);
    int AddText(int block, int id, int encoding, const void* text);
    int AddBinary(int block, int id, int length, const void* data);
    int AddGenre(int block, int index);
    int AddTrack(int block, int track);
    int AddTrack(int block, int track, int total);
    int RemoveField(int index);
    int ClearFields();

    // A new zero-terminated buffer in encoding 1..6, released with delete[]; null on failure.
    // byteLength, when given, receives the length without the terminator.
    static uint8_t* EncodeText(const char32_t* text, int encoding, int* byteLength = nullptr);
    // Legacy 8-bit text: GBK, or CP1252 for text that GBK cannot hold. isDoubleByte tells
    // which one was used, so that a writer cutting the text never splits a character.
    static uint8_t* EncodeLegacyText(const char32_t* text, int* byteLength, bool* isDoubleByte);
    static int FindGenreIndex(const char32_t* name);
    static int ParseNumber(const char32_t* text);
    static const char* GetLanguageCode();
    static const char32_t* GetGenreName(int index);
    static char32_t* ExpandGenreText(const char32_t* text);
    // The zero-terminated text in encoding 0..6 as a new UTF-32 text (delete[]), or null when it
    // cannot be converted.
    static char32_t* DecodeText(const void* text, int encoding);
    static int TextLength(const char32_t* text);

    static const int kGenreCount = 148;
    // Bytes of one value accepted from or written to a file.
    static const int kMaxValueSize = 8388608;

private:
    int StoreCopy(TagField& entry, const TagField& field);
    static void FreeEntry(TagField& entry);

    TagField* m_fields;
    int m_count;
    int m_capacity;
};
