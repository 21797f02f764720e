#pragma once

// The encoder settings of the bench runner's re-encodes (bench/runner), shared with the benches that
// give the ffmpeg command the same ones: libx264 veryfast Baseline at this bit rate, AAC stereo.
// Plain constants, so that the runner needs nothing of Qt.
namespace BenchRunner {
constexpr unsigned kVideoBitRate = 4000000;
constexpr unsigned kAudioBitRate = 128000;
constexpr unsigned kAudioSampleRate = 44100;
constexpr unsigned kAudioChannels = 2;
} // namespace BenchRunner
