#include "game/stage3/CGCmpSt3Conversation1.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The control room follows the enemy to an old laboratory in the mountains.
constexpr T::CStep kSteps[] = {
    T::Start(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "コルネ、ヴォルマーは撤退したわ。", "でも、追跡は続いてる。"),
    T::Button(),
    T::Page(T::BALLOON_C, "反応は北の山岳地帯。", "古い研究所跡よ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "研究所……？"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "昔、飛行機械を作っていた所。", "今は誰もいないはずなの。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "誰もいないはずの場所に、", "敵がいるってことだね。"),
    T::Button(),
    T::Page(T::BALLOON_A, "あやしすぎる。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::Page(T::BALLOON_C, "テリラから伝言。", "無茶はするな、だって。"),
    T::WaitBalloon(T::BALLOON_C),
    T::Button(),
    T::Page(T::BALLOON_C, "素直じゃないわね、あの子。", "でも、心配してるのよ。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "……うん、ありがとう。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "山岳地帯は気流が乱れてる。", "低く飛びすぎないで。"),
    T::Button(),
    T::Page(T::BALLOON_C, "対空砲台も確認されてるわ。", "慎重にね。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "よーし、", "まとめてかかってきなさい！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "研究所の謎、", "わたしが確かめてくる。"),
    T::Button(),
    T::Page(T::BALLOON_A, "コルネ、行きます！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt3Conversation1::CGCmpSt3Conversation1() : CGCmpTalkScene(&kScript) {}

CGCmpSt3Conversation1::~CGCmpSt3Conversation1() = default;

int CGCmpSt3Conversation1::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt3Conversation1(), pStage, "CGCmpSt3Conversation1");
}
