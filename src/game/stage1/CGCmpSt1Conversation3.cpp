#include "game/stage1/CGCmpSt1Conversation3.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The rival's machine takes hold of her; sides swapped, the heroine on the right.
constexpr T::CStep kSteps[] = {
    T::Start(),
    T::EnterFace(T::FACE_B, T::FACE_TELIRA, T::MIRRORED, 238, 93),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, T::FROM_RIGHT | T::MIRRORED | T::X_FROM_EDGE, 0, 128),
    T::WaitFace(T::FACE_B),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "まだよ……まだ終わってない！", "この子の本当の力、", "見せてあげる。"),
    T::Button(),
    T::Page(T::BALLOON_B, "ボス機と繋がったこの力なら、", "あなたにだって", "負けないんだから！"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "テリラ、やめて！", "その機体、様子がおかしいよ。"),
    T::Button(),
    T::Page(T::BALLOON_A, "さっきから嫌な音がしてる。", "無理に動かしたら", "あなたまで壊れちゃう。"),
    T::Button(),
    T::Page(T::BALLOON_A, "お願い、脱出して！", "まだ間に合うから！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_B),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "黙って！", "心配なんて、", "されたくないのよ！"),
    T::Button(),
    T::BalloonPattern(T::BALLOON_B, T::PATTERN_N_NORMAL),
    T::Page(T::BALLOON_B, "わたしが勝つまで、", "この空からは降りない。"),
    T::Button(T::CLOSE_B),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "……わかった。", "だったら、その機体だけを", "撃ち落とす。"),
    T::Button(),
    T::Page(T::BALLOON_A, "テリラには傷ひとつ", "つけないから。"),
    T::Button(),
    T::Open(T::BALLOON_B),
    T::WaitBalloon(T::BALLOON_B),
    T::Page(T::BALLOON_B, "できるものなら、", "やってみなさい！", "コルネ！"),
    T::Button(),
    T::Page(T::BALLOON_B, "勝負よ！"),
    T::Page(T::BALLOON_A, "絶対に、", "助けるから！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

const T::CScript kScript = {
    {&T::KIND_UPPER_RIGHT, &T::KIND_LOWER_LEFT, nullptr}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt1Conversation3::CGCmpSt1Conversation3() : CGCmpTalkScene(&kScript) {}

CGCmpSt1Conversation3::~CGCmpSt1Conversation3() = default;

int CGCmpSt1Conversation3::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt1Conversation3(), pStage, "CGCmpSt1Conversation3");
}
