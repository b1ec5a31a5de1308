#pragma once
// Media files written by the tests themselves with libavcodec's encoders.

#include <cstdint>
#include <functional>
#include <string>

namespace testmedia {

// A mono 44.1 kHz sine tune; the codec is "flac" or "libvorbis", the container follows the
// file's extension (".flac", ".ogg").
bool WriteTune(const std::string& path, double seconds, const char* codec);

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
