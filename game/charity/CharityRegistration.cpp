/*
 * Ties the charity's layout keys to its components, handing the registry a field table for each
 * component that a layout can configure.
 */
#include "game/charity/CharityRegistration.h"

#include "engine/layout/LayoutLoader.h"
#include "game/charity/CharityControl.h"
#include "game/charity/CityHallUIPanelController.h"
#include "game/charity/CommunityServices.h"
#include "game/charity/DonationAmount.h"
#include "game/charity/TargetCharity.h"
#include "game/city/CityRegistration.h"
#include "game/core/Registrations.h"

namespace kt {
namespace {

const ComponentFields<DonationAmount>& AmountFields() {
  // Static, so the table is built once and the returned reference stays valid; the lower bound of
  // 1 fits Donate, which refuses 0 and less.
  static const auto fields =
      ComponentFields<DonationAmount>().Field("amount", &DonationAmount::amount, IntValue{1, 100000});
  return fields;
}

const ComponentFields<TargetCharity>& TargetFields() {
  // A layout that leaves the path empty gets no flight layer, and new pieces appear in place.
  static const auto fields =
      ComponentFields<TargetCharity>().Field("flights", &TargetCharity::flightsPath, TextValue{});
  return fields;
}

const ComponentFields<CityHallUIPanelController>& CityHallFields() {
  using C = CityHallUIPanelController;
  // The range starts at 1, as a step of 0 would never change the amount.
  static const auto fields = ComponentFields<C>()
                                 .Include(BuildingPanelFields())
                                 .Field("DonationStep", &C::DonationStep, IntValue{1, 1000});
  return fields;
}

}  // namespace

void RegisterCharity(Registrations& registrations) {
  ComponentRegistry& components = registrations.layouts.Components();
  components.Register<CharityControl>("charityControl");
  components.Register<CommunityServices>("communityServices");
  components.Register<DonationAmount>("donationAmount", AmountFields());
  components.Register<CityHallUIPanelController>("cityHallPanel", CityHallFields());
  components.Register<TargetCharity>("targetCharity", TargetFields());
}

}  // namespace kt
