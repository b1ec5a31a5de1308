#pragma once
// The sound effects every screen shares and the heroine's own, synthesized: 16-bit mono PCM at
// 22050 Hz, each from its own fixed seed.

#include <memory>
#include <string>

class CSynth;

class CCommonSounds {
 public:
  static constexpr int kRate = 22050;

  // Writes every effect into the folder; 1 on success.
  static int Write(const std::string& strFolder);

  // The effect of that file name ("Bomb.wav", ...); null when there is none.
  static std::unique_ptr<CSynth> Make(const std::string& strName);
};
