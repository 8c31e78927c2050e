.pragma library

// The junk screen's risk tiers: the one place that decides which deletion
// confidence lands where. Kept free of QML so the table can be checked on
// its own. Tones are colour names the view maps onto its palette.
const tiers = [
  { titleKey: "junk.tier.zero", tone: "teal", admits: c => c === 10 },
  { titleKey: "junk.tier.low", tone: "teal", admits: c => c === 8 || c === 9 },
  { titleKey: "junk.tier.mid", tone: "orange", admits: c => c >= 5 && c <= 7 },
  { titleKey: "junk.tier.adv", tone: "gray", admits: c => c < 5 }
]

// The non-empty tiers, in order, each {titleKey, tone, items, bytes}, items
// in report order. A confidence above 10 belongs to no tier and is not shown.
function group(items) {
  const list = items || []
  const out = []
  for (const tier of tiers) {
    const members = list.filter(item => tier.admits(Number(item.confidence)))
    if (members.length === 0) continue
    const bytes = members.reduce((sum, item) => sum + Number(item.bytes), 0)
    out.push({ titleKey: tier.titleKey, tone: tier.tone, items: members, bytes: bytes })
  }
  return out
}

// The colour of a confidence line: sure enough to clear, worth a look, or
// only for those who know.
function confidenceTone(confidence) {
  if (confidence >= 8) return "teal"
  if (confidence >= 5) return "orange"
  return "gray"
}
