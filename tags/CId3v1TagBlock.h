#pragma once

#include "CTagBlock.h"

// The 128-byte ID3v1/ID3v1.1 record at the end of a file (slot 0).
class CId3v1TagBlock : public CTagBlock
{
public:
    CId3v1TagBlock(CTagStream* stream, int* result);
    ~CId3v1TagBlock() override;

    int Write() override;

    static const int kRecordSize = 128;

protected:
    int ParseTag(CTagStream* stream) override;
};
