// Every picture the program owns, by id, with its pixel size and the function that draws it.
#include "platform/painter.h"

#include "resources/card_picture.h"
#include "resources/chart_pictures.h"
#include "resources/resource_ids.h"
#include "resources/scene_pictures.h"
#include "resources/small_pictures.h"

#include <array>
#include <utility>
#include <vector>

namespace {

template <int nCard>
void DrawCardPicture(CPainter& painter)
{
    DrawCardFace(painter, nCard, 0, 0);
}

template <int... nIndex>
constexpr std::array<BitmapInfo, sizeof...(nIndex)>
MakeCardPictures(std::integer_sequence<int, nIndex...>)
{
    return {BitmapInfo{g_nCardBitmapId[nIndex + 1], kCardPictureWidth, kCardPictureHeight,
                       &DrawCardPicture<nIndex + 1>}...};
}

constexpr std::array<BitmapInfo, kCardNumberCount> kCardPictures =
    MakeCardPictures(std::make_integer_sequence<int, kCardNumberCount>{});

// clang-format off
constexpr BitmapInfo kOtherPictures[] = {
    {IDI_APP,            32,  32,  &DrawIcon},
    {IDI_APP_SMALL,      16,  16,  &DrawIconSmall},
    {IDB_ALLIN,          590, 425, &DrawAllInScene},
    {IDB_PARKED_MARK,    19,  16,  &DrawParkedMark},
    {IDB_CARD_BACK,      29,  37,  &DrawCardBackPicture},
    {IDB_START,          457, 303, &DrawStartScene},
    {IDB_START_SMALL1,   83,  55,  &DrawStartAces},
    {IDB_START_SMALL2,   83,  55,  &DrawStartChips},
    {IDB_START_SMALL3,   83,  55,  &DrawStartOdds},
    {IDB_OPPONENT,       18,  23,  &DrawOpponentMarker},
    {IDB_SUIT_HEARTS,    21,  22,  &DrawSuitHearts},
    {IDB_SUIT_CLUBS,     21,  22,  &DrawSuitClubs},
    {IDB_SUIT_DIAMONDS,  21,  22,  &DrawSuitDiamonds},
    {IDB_SUIT_SPADES,    21,  23,  &DrawSuitSpades},
    {IDB_EXPERT,         757, 304, &DrawExpertScene},
    {IDB_STAT_CASINO,    585, 359, &DrawCasinoChart},
    {IDB_STAT_PLAYERS,   314, 392, &DrawPlayersChart},
    {IDB_PLAYERS_CARDS,  488, 382, &DrawPlayersCardsScene},
    {IDB_ABOUT,          650, 486, &DrawAboutScene},
};
// clang-format on

}  // namespace

const BitmapInfo* FindBitmap(int nId)
{
    for (const BitmapInfo& info : kCardPictures)
        if (info.nId == nId)
            return &info;
    for (const BitmapInfo& info : kOtherPictures)
        if (info.nId == nId)
            return &info;
    return nullptr;
}
