#pragma once

#include <cstdint>

class YWConvertConfigClass;

// Owns one converter handle of the media library: one range of one source into one output file, run on
// the library's own worker and polled. Each method calls the library function of the same name (prefix
// Nc) with the handle first; a bool answer is true when the library answered non-zero. Without a handle
// nothing is called and the answer is false or 0. The owner may stop the run from another thread while a
// worker opens or polls it; creating and releasing are the owner's alone, when no worker uses the handle.
class YWConverterClass
{
public:
    YWConverterClass();
    // Releases the handle.
    ~YWConverterClass();
    YWConverterClass(const YWConverterClass&) = delete;
    YWConverterClass& operator=(const YWConverterClass&) = delete;

    // Drops a held handle first; lossless copies the streams instead of encoding them. Callers test
    // IsCreateConverter afterwards.
    void Create_Converter(bool lossless);
    // Releases the handle without closing it first; safe to repeat.
    void Release_Converter();
    bool IsCreateConverter() const;

    bool Open_Converter(
        const char* source, const char* output, const char* formatName, const YWConvertConfigClass& config);
    bool OpenDVD_Converter(
        const char* source, const char* output, const char* formatName, const YWConvertConfigClass& config);
    bool SetTimeRange_Converter(uint64_t start, uint64_t length);
    bool Start_Converter();
    bool IsCompleted_Converter() const;
    bool IsStopped_Converter() const;
    uint64_t GetPosition_Converter() const;
    uint64_t GetDuration_Converter() const;
    bool Stop_Converter();
    bool Close_Converter();
    bool AddChapter_Converter(uint64_t start, uint64_t duration, const char* title);

private:
    void* m_handle = nullptr;
};
