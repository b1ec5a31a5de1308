/*
 * Plays the talk before the stage 1 boss from a fixed table of steps run by the base scene. The
 * flashing balloon pattern is set after the balloon opens and set back to normal before its next
 * page, since that balloon stays open in between. Balloon A is later left open while B opens, so
 * that the two final pages can stand together under one button step.
 */
#include "game/stage1/CGCmpSt1Conversation3.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The friend finds the boss's weak point; sides swapped, the heroine on the right.
constexpr T::CStep kSteps[] = {
    T::Begin(),
    T::EnterFace(T::FACE_B, T::FACE_TELIRA, T::MIRRORED, 238, 93),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, T::FROM_RIGHT | T::MIRRORED | T::X_FROM_EDGE, 0, 128),
    T::WaitFace(T::FACE_B),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "コルネ、草原の奥を見て！", "あれが群れの親玉、", "刈取機ハーベスターよ。"),
    T::Button(),
    T::Page(T::BALLOON_B, "麦畑を刈り進みながら、", "まっすぐ学園へ", "向かってるわ。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "なんて大きさ……。", "このままじゃ学園が！"),
    T::Button(),
    T::Page(T::BALLOON_A, "止めなきゃ。", "でも、あの刃に近づいたら", "ひとたまりもないよ。"),
    T::Button(),
    T::Page(T::BALLOON_A, "テリラ、弱いところは", "どこかわかる？"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "今、解析してる！", "少しだけ", "時間を稼いで！"),
    T::Button(),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_NORMAL),
    T::Page(T::BALLOON_B, "刃を振り上げた瞬間、", "胴体の奥が開くはず。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "……わかった。", "その瞬間を狙って、", "撃ち込めばいいんだね。"),
    T::Button(),
    T::Page(T::BALLOON_A, "テリラのこと、", "信じてるから。"),
    T::Button(),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "わたしも信じてる。", "だから、", "絶対に外さないで！"),
    T::Button(),
    T::Page(T::BALLOON_B, "今よ！"),
    T::Page(T::BALLOON_A, "まかせて！", "いっけえ！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

// The balloon kinds follow the swapped faces: the heroine's is the upper right one and the
// friend's the lower left. Moving a face to the other side means changing its kind here as well as
// its EnterFace flags.
const T::CScript kScript = {
    {&T::KIND_UPPER_RIGHT, &T::KIND_LOWER_LEFT, nullptr}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt1Conversation3::CGCmpSt1Conversation3() : CGCmpTalkScene(&kScript) {}

CGCmpSt1Conversation3::~CGCmpSt1Conversation3() = default;

// The new scene is handed straight to StartScene and no pointer to it is kept here.
int CGCmpSt1Conversation3::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt1Conversation3(), pStage, "CGCmpSt1Conversation3");
}
