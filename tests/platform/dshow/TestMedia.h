#pragma once
// Media files written by the tests themselves with libavcodec's encoders.

#include <cstdint>
#include <functional>
#include <string>

namespace testmedia {

// A mono 44.1 kHz sine tune; the codec is "flac", "libvorbis", "libmp3lame" or "pcm_s16le", the
// container follows the file's extension (".flac", ".ogg", ".mp3", ".wav").
bool WriteTune(const std::string& path, double seconds, const char* codec);

// A movie with sound: frames of width x height at fps, each showing its own number as a frame
// code, and a mono 44.1 kHz tone from soundStart for soundLength seconds (no sound packets before
// or after it). The codecs are the video's ("mpeg1video", "mjpeg") and the sound's; the container
// follows the extension (".mkv").
bool WriteMovie(const std::string& path, const char* videoCodec, const char* audioCodec, int width, int height,
                int frames, int fps, double soundStart, double soundLength);
// The frame number a frame code shows: bit b is a white or black bar across the b-th of 12 equal
// columns. Reads one row of BGR pixels, bytes apart per pixel.
int ReadFrameCode(const uint8_t* row, int width, int bytes);

// A silent movie: width x height, frames at fps; colour(frame, x, y) gives each pixel as 0xRRGGBB.
// The codec is "mpeg1video", "mjpeg" or "rawvideo" (BGR24); the container follows the extension
// (".mpg", ".avi").
bool WriteClip(const std::string& path, const char* codec, int width, int height, int frames, int fps,
               const std::function<uint32_t(int frame, int x, int y)>& colour);

// A fresh folder under the system's temporary folder, removed by the caller.
std::string MakeTempDir();
void RemoveTree(const std::string& dir);
// Writes bytes that no demuxer recognises.
bool WriteGarbage(const std::string& path);

}  // namespace testmedia
