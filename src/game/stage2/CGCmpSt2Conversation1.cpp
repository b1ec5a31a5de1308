#include "game/stage2/CGCmpSt2Conversation1.h"

#include <iterator>
#include <new>

namespace {

using T = CGCmpTalkScene;

// The control room sends the heroine to the harbour; she learns someone used her rival.
constexpr T::CStep kSteps[] = {
    T::Start(),
    T::EnterFace(T::FACE_A, T::FACE_KORUNE, 0, 0, 128),
    T::WaitFace(T::FACE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "コルネ、次の空域は湾岸よ。", "工場地帯に敵の補給線があるわ。"),
    T::Button(),
    T::Page(T::BALLOON_C, "ここを叩けば、", "敵の動きはかなり鈍るはず。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "テリラはどうしてる？", "ちゃんと休めてるかな。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_C),
    T::WaitBalloon(T::BALLOON_C),
    T::Page(T::BALLOON_C, "医務室で寝てるわ。", "目を覚ましたら、", "あなたに謝りたいって。"),
    T::Button(),
    T::Page(T::BALLOON_C, "でも、あの機体を渡した人物が", "まだ見つかっていないの。"),
    T::Button(T::CLOSE_C),
    T::Open(T::BALLOON_A),
    T::Page(T::BALLOON_A, "テリラを利用した人が", "いるってこと？"),
    T::WaitBalloon(T::BALLOON_A),
    T::Button(),
    T::Page(T::BALLOON_A, "……許せない。", "わたしが見つけてみせる。"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_A),
    T::BalloonPattern(T::BALLOON_A, T::PATTERN_N_FLASH),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "絶対に、", "ただじゃおかないんだから！"),
    T::Button(T::CLOSE_A),
    T::Open(T::BALLOON_A),
    T::WaitBalloon(T::BALLOON_A),
    T::Page(T::BALLOON_A, "よし、気持ちを切り替えて。", "まずは補給線から！"),
    T::Button(),
    T::Page(T::BALLOON_A, "コルネ、行きます！", "管制、援護お願い！"),
    T::Button(),
    T::Leave(),
    T::End(),
};

const T::CScript kScript = {
    {&T::KIND_UPPER, &T::KIND_LOWER, &T::KIND_RADIO}, kSteps, static_cast<int>(std::size(kSteps))};

}  // namespace

CGCmpSt2Conversation1::CGCmpSt2Conversation1() : CGCmpTalkScene(&kScript) {}

CGCmpSt2Conversation1::~CGCmpSt2Conversation1() = default;

int CGCmpSt2Conversation1::Start(CGStage* pStage) {
  return StartScene(new (std::nothrow) CGCmpSt2Conversation1(), pStage, "CGCmpSt2Conversation1");
}
