/*
 * Plays the mid-boss talk of stage 2 from a fixed table of steps run by the base scene, with two
 * faces and three balloons. Balloon C speaks without a face, and a change of speaker always closes
 * the old balloon before the new one opens. The commander's face is rescaled between two pages of
 * the same open balloon, so his turn happens in the middle of his speech. Both flashing pages
 * belong to balloon A, and the pattern is set after the balloon has been opened.
 */
#include "game/stage2/CGCmpSt2Conversation2.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The enemy commander shows himself at the mid-boss; he turns to face the heroine later.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_B, T::FACE_OTOKO, T::FROM_RIGHT | T::MIRRORED | T::X_FROM_EDGE, 130, 91),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_B),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "警告！ 大型の機影が接近中！", "識別信号は……不明よ！"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "ほう、わたしの群れを", "ここまで追ってきたか。", "威勢のいい小娘だ。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "あなたが機械たちを", "操っていたのね！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "データ照合完了。", "相手の名前は、ヴォルマー！"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "いかにも。", "この海も、あの学園も、", "いずれわたしのものだ。"),
    T::Button(),
    T::FaceScale(T::FACE_B, 1),
    T::Page(T::BALLOON_B, "だが今日は挨拶だけだ。", "せいぜい遊んでいけ。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "遊びなんかじゃない！", "みんなの海を返して！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "返せ、か。", "くだらん。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "くだらなくなんかない。", "あなたみたいな人には", "絶対に負けない！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::Page(T::BALLOON_C, "コルネ、敵機の出力が上がってる！", "気をつけて！"),
    T::WaitBalloon(T::BALLOON_C),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "わかってる。", "ここで止めてみせる！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "覚悟しなさい、", "ヴォルマー！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// All three slots need a kind, since the steps open balloons A, B and C. The steps live in static
// storage, so the pointer held in this script stays valid however long a scene runs.
const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_RIGHT_NEAR, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt2Conversation2::CGCmpSt2Conversation2() : CGCmpTalkScene(&kScript) {}

CGCmpSt2Conversation2::~CGCmpSt2Conversation2() = default;

// Each call makes a new scene over the same constant script, so a replay of the stage begins again
// at the first step. The string passed along matches the class name and needs changing with it.
int CGCmpSt2Conversation2::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt2Conversation2(), pStage, "CGCmpSt2Conversation2");
}
