// Every key of the map, for the keyboard's handler and the page's sheet of
// keys: [keys shown, what they do].
export const KEY_SHEET = [
  ["Tab", "moves between the fields, the buttons, the map and the panel's links"],
  ["\u2190 \u2191 \u2192 \u2193", "pan the map (it has the focus)"],
  ["+ -", "zoom in and out"],
  ["f", "fits the whole map (as a double-click does)"],
  ["/", "goes to the sector field: type a number, Enter goes there"],
  [
    "Enter",
    "on the map, picks the sector found, as a click does: the panel opens; " +
      "a second one gives the course from the first",
  ],
  ["a", "avoids the selected sector, or stops avoiding it (as Alt-click does)"],
  ["x", "clears the avoided sectors (the mark of Avoid also stays)"],
  ["l", "local view around the selected sector"],
  ["w", "the whole map again"],
  [
    "n",
    "asks for the sectors nearest to the selected one that meet the conditions chosen " +
      "(Find all lists every sector that meets them)",
  ],
  [
    "Enter",
    "in the field after Avoid also, avoids every sector whose note contains the text typed; " +
      "Avoid also avoids every sector with fighters or on a space lane instead, and is kept " +
      "in the address",
  ],
  ["z", "zooms to the course or route"],
  ["p", "folds the side panel away, or shows it"],
  ["?", "this sheet"],
  ["Escape", "closes this sheet; else clears the course, the selection, the panel and the answers"],
];
