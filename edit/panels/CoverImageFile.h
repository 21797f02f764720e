#pragma once

#include <QString>

#include <string>

// A cover picked for the tags. Only a file read whole that decodes as a picture becomes a cover; the
// bytes stay as they are (JPEG, PNG ...) except XPM, which no tag format has a type for and is stored
// as PNG. Covers above 8 MiB are refused: tag readers cannot read them back.
class CoverImageFile
{
public:
    static constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

    enum Result
    {
        Accepted,
        Unreadable, // missing, unreadable or read short
        TooLarge,
        NotAPicture,
    };

    explicit CoverImageFile(const QString& path);

    Result result() const { return m_result; }
    bool isAccepted() const { return m_result == Accepted; }
    // The bytes to store; empty unless accepted.
    const std::string& bytes() const { return m_bytes; }

private:
    Result m_result = Unreadable;
    std::string m_bytes;
};
