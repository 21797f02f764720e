#pragma once

#include <cstdint>

class YWConvertConfigClass;

// Owns one merger handle of the media library: ranges of several sources one after another into one
// output file. Each method calls the library function of the same name (prefix Nc) with the handle first;
// a bool answer is true when the library answered non-zero. Without a handle nothing is called and the
// answer is false or 0. Threads as for YWConverterClass: stop from any thread, create and release by the
// owner when no worker uses the handle.
class YWMergerClass
{
public:
    YWMergerClass();
    // Releases the handle.
    ~YWMergerClass();
    YWMergerClass(const YWMergerClass&) = delete;
    YWMergerClass& operator=(const YWMergerClass&) = delete;

    // Drops a held handle first; lossless copies the streams instead of encoding them. Callers test
    // IsCreateMerger afterwards.
    void Create_Merger(bool lossless);
    // Releases the handle without closing it first; safe to repeat.
    void Release_Merger();
    bool IsCreateMerger() const;

    bool Open_Merger(const char* output, const char* formatName, const YWConvertConfigClass& config);
    bool Start_Merger();
    bool AddTask_Merger(
        const char* source, uint64_t start, uint64_t length, const YWConvertConfigClass& config);
    bool AddDVDTask_Merger(
        const char* source, uint64_t start, uint64_t length, const YWConvertConfigClass& config);
    bool IsCompleted_Merger() const;
    bool IsStopped_Merger() const;
    uint64_t GetPosition_Merger() const;
    uint64_t GetDuration_Merger() const;
    bool Stop_Merger();
    bool Close_Merger();

private:
    void* m_handle = nullptr;
};
