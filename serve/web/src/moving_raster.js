// A large map moves smoothly: while the view is dragged, zoomed or
// animated, sigma draws nothing and the picture of its last frame is moved
// and scaled in its place; once the view stops, sigma draws the map again.
// Drawing 20,000 sectors and their warps takes a software renderer most of
// a second; moving a picture takes a few milliseconds.

// Makes renderer show a picture of its last frame while the view moves.
// onFrame() is called for each frame drawn that way.
export function rasterWhileMoving(renderer, container, onFrame) {
  const stage = container.querySelector("canvas.sigma-stage") || container.querySelector("canvas");
  const picture = document.createElement("canvas");
  picture.id = "raster";
  picture.hidden = true;
  picture.setAttribute("aria-hidden", "true");
  container.append(picture);
  // Two points of the framed graph, and where the last frame drew them.
  const P = { x: 0, y: 0 };
  const Q = { x: 1, y: 1 };
  let taken = null;

  const take = () => {
    if (picture.width !== stage.width || picture.height !== stage.height) {
      picture.width = stage.width;
      picture.height = stage.height;
    }
    const ctx = picture.getContext("2d");
    ctx.clearRect(0, 0, picture.width, picture.height);
    ctx.drawImage(stage, 0, 0);
    taken = { p: renderer.framedGraphToViewport(P), q: renderer.framedGraphToViewport(Q) };
  };

  const place = () => {
    const p = renderer.framedGraphToViewport(P);
    const q = renderer.framedGraphToViewport(Q);
    const scale = (q.x - p.x) / (taken.q.x - taken.p.x);
    const x = p.x - scale * taken.p.x;
    const y = p.y - scale * taken.p.y;
    picture.style.width = `${stage.clientWidth}px`;
    picture.style.height = `${stage.clientHeight}px`;
    picture.style.transform = `translate(${x}px, ${y}px) scale(${scale})`;
    picture.hidden = false;
    stage.style.visibility = "hidden";
  };

  const moving = () => {
    const captor = renderer.getMouseCaptor();
    return (
      renderer.getCamera().isAnimating() ||
      captor.isMoving ||
      captor.draggedEvents ||
      captor.currentWheelDirection
    );
  };

  const draw = renderer.render.bind(renderer);
  renderer.render = () => {
    if (taken && moving()) {
      if (renderer.renderFrame) cancelAnimationFrame(renderer.renderFrame);
      renderer.renderFrame = null;
      place();
      onFrame();
      return renderer;
    }
    picture.hidden = true;
    stage.style.visibility = "";
    draw();
    return renderer;
  };
  // Taken right after each frame, while the drawing buffer still holds it.
  renderer.on("afterRender", take);
}
